// The Qt application of a test program that runs Qt WebEngine offscreen: the
// engine needs its switches before the application exists (no sandbox when
// run as root, no GPU), so this header takes the place of QtApplication.h.
#pragma once

#include <gtest/gtest.h>

#include <QTest>
#include <cstdlib>
#include <functional>

#include "tests/support/QtApplicationEnvironment.h"

namespace orvi::test {

class WebEngineAppEnvironment : public QtApplicationEnvironment {
protected:
    void Prepare() override {
        setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
        setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --no-sandbox", 0);
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    }
};

inline ::testing::Environment* const kWebEngineApp =
    ::testing::AddGlobalTestEnvironment(new WebEngineAppEnvironment);  // owned by GoogleTest

// Runs the event loop until done() is true or the time is up; returns done().
inline bool WaitFor(const std::function<bool()>& done, int ms = 20000) {
    return QTest::qWaitFor(done, ms);
}

}  // namespace orvi::test
