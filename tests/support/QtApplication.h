// The Qt application of a test program that builds real widgets: created
// before the first test and destroyed after the last, so that Qt frees its
// font and style caches before the leak check runs.
#pragma once

#include <gtest/gtest.h>

#include "tests/support/QtApplicationEnvironment.h"

namespace orvi::test {

inline ::testing::Environment* const kQtApplication =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);  // owned by GoogleTest

}  // namespace orvi::test
