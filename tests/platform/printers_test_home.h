// Gives a printer test process its own HOME before the print system is first
// asked anything, so that the user's printer choices (~/.cups/lpoptions) the
// test makes never reach the real user's. Optionally points CUPS_SERVER
// somewhere else for the whole process.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace orvi::test {

class PrinterTestHome : public ::testing::Environment {
public:
    explicit PrinterTestHome(std::string cupsServer = {}) : cupsServer_(std::move(cupsServer)) {}

    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "orvi-home-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        home_ = pattern;
        setenv("HOME", home_.c_str(), 1);
        unsetenv("PRINTER");
        unsetenv("LPDEST");
        if (!cupsServer_.empty()) setenv("CUPS_SERVER", cupsServer_.c_str(), 1);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(home_, ec);
    }

private:
    std::string cupsServer_;
    std::filesystem::path home_;
};

}  // namespace orvi::test
