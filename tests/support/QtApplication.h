// The Qt application of a test program that builds real widgets: created
// before the first test and destroyed after the last, so that Qt frees its
// font and style caches before the leak check runs.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

namespace orvi::test {

class QtApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override { app_ = std::make_unique<QApplication>(argc_, argv_); }
    void TearDown() override { app_.reset(); }

private:
    int argc_ = 1;
    char name_[8] = "orvitst";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

inline ::testing::Environment* const kQtApplication =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);  // owned by GoogleTest

}  // namespace orvi::test
