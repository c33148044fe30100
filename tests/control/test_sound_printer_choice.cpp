#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <algorithm>
#include <chrono>
#include <vector>

#include "control/card/PrinterChoice.h"
#include "control/card/SoundAndWait.h"
#include "platform/printers/Printers.h"
#include "platform/settings/SettingsStore.h"
#include "tests/platform/printers_test_home.h"
#include "tests/platform/settings_temp_home.h"

using namespace orvi;

namespace {
// Owned by GoogleTest once registered.
[[maybe_unused]] auto* const home = ::testing::AddGlobalTestEnvironment(new test::PrinterTestHome);

// A clock that moves only when the waiter sleeps; each sleep may fall short.
struct FakeClock {
    explicit FakeClock(double start, double shortBy = 0) : t(start), shortBy(shortBy) {}
    double t;
    double shortBy;
    std::vector<double> sleeps;
    WaitClock clock() {
        return {[this] { return t; },
                [this](double s) {
                    sleeps.push_back(s);
                    t += s > shortBy ? s - shortBy : s;
                }};
    }
};
}  // namespace

TEST(WaitSeconds, CountsSecondBoundariesOnAnElapsedClock) {
    const struct {
        double start;
        int16_t seconds;
        double end;
    } cases[] = {
        {10.7, 2, 12.0},        // between one and two seconds
        {10.0, 2, 12.0},        // exactly two from a boundary
        {10.999, 1, 11.0},      // one boundary passes almost at once
        {86399.5, 2, 86401.0},  // across midnight of the time of day: still ends
    };
    for (const auto& c : cases) {
        FakeClock fake{c.start};
        WaitSeconds(c.seconds, fake.clock());
        EXPECT_DOUBLE_EQ(fake.t, c.end) << c.start;
        EXPECT_EQ(fake.sleeps.size(), 1u);
    }
    // A sleep that wakes early is followed by another until the end is reached.
    FakeClock early{5.0, 0.6};
    WaitSeconds(2, early.clock());
    EXPECT_GE(early.t, 7.0);
    EXPECT_GT(early.sleeps.size(), 1u);
    for (int16_t none : {0, -3}) {
        FakeClock fake{3.3};
        WaitSeconds(none, fake.clock());
        EXPECT_TRUE(fake.sleeps.empty());
    }
    // The real clock: one second ends within about a second.
    const auto t0 = std::chrono::steady_clock::now();
    WaitSeconds(1);
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(3));
}

TEST(SoundsAndPrinters, MissingSoundIsSilent) {
    EXPECT_NO_THROW(PlaySoundFile(""));
    EXPECT_NO_THROW(PlaySoundFile("/nonexistent/beep.wav"));
}

TEST(SoundsAndPrinters, PrinterListAndDefault) {
    int argc = 1;
    char name[] = "test_sound_printer_choice";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    QComboBox combo;
    combo.setObjectName("cmbPrinter");
    combo.addItem("Stale printer");
    FillCmbPrinters(forms::Control(&combo));
    std::vector<std::string> listed;
    for (int i = 0; i < combo.count(); ++i) listed.push_back(combo.itemText(i).toStdString());
    EXPECT_EQ(listed, PrinterNamesForCombo());
    EXPECT_NE(std::find(listed.begin(), listed.end(), "OrvilabPDF"), listed.end());
    EXPECT_THROW(SetDefaultPrinterByName("NoSuchPrinter"), PrinterError);
}

TEST(SoundsAndPrinters, PagePrinterIsWrittenOnlyWhenItChanges) {
    test::TempConfigHome config;
    SetIEPagePrinter("OrvilabPDF");
    EXPECT_EQ(PageSetupPrinter(), "OrvilabPDF");
    const auto file = SettingsFile("OrvilabPageSetup");
    const auto written = std::filesystem::last_write_time(file);
    // An equal value leaves the store untouched: make the file's time
    // recognisable and check that it stays.
    const auto marked = written - std::chrono::hours(1);
    std::filesystem::last_write_time(file, marked);
    SetIEPagePrinter("OrvilabPDF");
    EXPECT_EQ(std::filesystem::last_write_time(file), marked);
    SetIEPagePrinter("Other");
    EXPECT_EQ(PageSetupPrinter(), "Other");
    EXPECT_NE(std::filesystem::last_write_time(file), marked);
}
