// The print server named by CUPS_SERVER is a socket that nothing listens on.
#include <gtest/gtest.h>

#include "platform/printers/Printers.h"
#include "tests/platform/printers_test_home.h"

using namespace orvi;

namespace {
// Owned by GoogleTest once registered.
[[maybe_unused]] auto* const home =
    ::testing::AddGlobalTestEnvironment(new test::PrinterTestHome("/nonexistent/orvilab/cups.sock"));
}  // namespace

TEST(PrintersWithoutServer, EmptyListAndClearErrors) {
    EXPECT_TRUE(InstalledPrinters().empty());
    EXPECT_EQ(DefaultPrinter(), "");
    try {
        SetDefaultPrinter("OrvilabPDF");
        ADD_FAILURE() << "setting a printer without a server was accepted";
    } catch (const PrinterError& e) {
        EXPECT_NE(std::string(e.what()).find("no print server answers"), std::string::npos) << e.what();
    }
}
