#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/printers/Printers.h"
#include "tests/platform/printers_test_home.h"
#include "tests/platform/settings_temp_home.h"

using namespace orvi;

namespace {
const char* kQueue = "OrvilabPDF";  // the PDF queue of scripts/services.sh
// Owned by GoogleTest once registered.
[[maybe_unused]] auto* const home = ::testing::AddGlobalTestEnvironment(new test::PrinterTestHome);
}  // namespace

TEST(Printers, ListsTheServersQueues) {
    const auto names = InstalledPrinters();
    ASSERT_NE(std::find(names.begin(), names.end(), kQueue), names.end())
        << "the CUPS queue " << kQueue << " is missing: run scripts/services.sh";
}

TEST(Printers, DefaultPrinterIsSetAndReadBack) {
    const std::string before = DefaultPrinter();
    SetDefaultPrinter(kQueue);
    EXPECT_EQ(DefaultPrinter(), kQueue);
    // Names are found without regard to case, as the print system finds them.
    SetDefaultPrinter("orvilabpdf");
    EXPECT_EQ(DefaultPrinter(), kQueue);
    try {
        SetDefaultPrinter("NoSuchPrinter");
        ADD_FAILURE() << "an unknown printer was accepted";
    } catch (const PrinterError& e) {
        EXPECT_NE(std::string(e.what()).find("NoSuchPrinter"), std::string::npos) << e.what();
    }
    EXPECT_EQ(DefaultPrinter(), kQueue);
    // The choice lives in this test's own HOME: removing it gives back the
    // default the print server had before.
    std::filesystem::remove_all(std::filesystem::path(std::getenv("HOME")) / ".cups");
    EXPECT_EQ(DefaultPrinter(), before);
}

TEST(Printers, PageSetupPrinterIsAPerUserSetting) {
    test::TempConfigHome home;
    EXPECT_EQ(PageSetupPrinter(), "");
    SetPageSetupPrinter(kQueue);
    EXPECT_EQ(PageSetupPrinter(), kQueue);
    SetPageSetupPrinter("מדפסת 2");
    EXPECT_EQ(PageSetupPrinter(), "מדפסת 2");
}

TEST(Printers, ChoiceThatCannotBeStoredIsReportedAsSuch) {
    // The user's printer choices cannot be written: a file stands where their
    // folder belongs.
    const auto folder = std::filesystem::path(std::getenv("HOME")) / ".cups";
    std::filesystem::remove_all(folder);
    std::ofstream(folder) << "not a folder";
    try {
        SetDefaultPrinter(kQueue);
        ADD_FAILURE() << "a choice that was not stored was reported as made";
    } catch (const PrinterError& e) {
        EXPECT_NE(std::string(e.what()).find("cannot be written"), std::string::npos) << e.what();
    }
    std::filesystem::remove_all(folder);
}

TEST(Printers, HebrewInstanceNameIsListedAndChosen) {
    // A user's instance of a queue (lpoptions), named in Hebrew.
    const auto folder = std::filesystem::path(std::getenv("HOME")) / ".cups";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "lpoptions") << "Dest OrvilabPDF/מדבקות media=a4\n";
    const std::string instance = std::string(kQueue) + "/מדבקות";
    const auto names = InstalledPrinters();
    EXPECT_NE(std::find(names.begin(), names.end(), instance), names.end());
    SetDefaultPrinter(instance);
    EXPECT_EQ(DefaultPrinter(), instance);
    std::filesystem::remove_all(folder);
}
