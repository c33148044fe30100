// The Qt application of a test program: created before the first test and
// destroyed after the last, so that Qt frees its font and style caches
// before the leak check runs. Prepare() runs first, for what must be set
// before the application exists. QtApplication.h and WebEngineApp.h
// register one of these.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

namespace orvi::test {

class QtApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        Prepare();
        app_ = std::make_unique<QApplication>(argc_, argv_);
    }
    void TearDown() override { app_.reset(); }

protected:
    virtual void Prepare() {}

private:
    int argc_ = 1;
    char name_[8] = "orvitst";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

}  // namespace orvi::test
