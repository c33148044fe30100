// The Qt application of a test program that runs Qt WebEngine offscreen: the
// engine needs its switches before the application exists (no sandbox when
// run as root, no GPU), so this header takes the place of QtApplication.h.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <cstdlib>
#include <functional>
#include <memory>

namespace orvi::test {

class WebEngineAppEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
        setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --no-sandbox", 0);
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        app_ = std::make_unique<QApplication>(argc_, argv_);
    }
    void TearDown() override { app_.reset(); }

private:
    int argc_ = 1;
    char name_[8] = "orvitst";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

inline ::testing::Environment* const kWebEngineApp =
    ::testing::AddGlobalTestEnvironment(new WebEngineAppEnvironment);  // owned by GoogleTest

// Runs the event loop until done() is true or the time is up; returns done().
inline bool WaitFor(const std::function<bool()>& done, int ms = 20000) {
    return QTest::qWaitFor(done, ms);
}

}  // namespace orvi::test
