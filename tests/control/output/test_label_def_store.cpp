// The label definition in the settings store: defaults of a fresh user, the
// text form of every kind of field, the keys that do not convert, the
// "no barcode" switch, and the card's start-up and save button.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "control/card/MainCard.h"
#include "control/data/Shared.h"
#include "control/output/LabelDefStore.h"
#include "platform/forms/CurrentUi.h"
#include "platform/forms/ScriptedUi.h"
#include "platform/settings/SettingsStore.h"
#include "tests/platform/settings_temp_home.h"
#include "tests/support/QtApplication.h"

using namespace orvi;

namespace {

// Every read and write in these tests uses this application name in the settings store.
constexpr const char* kApp = "Orvilab";

struct LabelDefStoreTest : ::testing::Test {
    // Each test gets its own temporary settings home, so no keys carry over between tests.
    test::TempConfigHome home;
    std::string get(const std::string& section, const std::string& key) {
        // A missing key comes back as "<absent>", which is how the tests tell "not written" from
        // any stored text.
        return GetSetting(kApp, section, key, "<absent>");
    }
};

}  // namespace

TEST_F(LabelDefStoreTest, AFreshUserGetsTheDefaultsOfTheTables) {
    // A definition that starts zeroed, as the process's record does, is
    // filled from the defaults of the tables.
    LabelDefinition def;
    // The fields below are zeroed so that every default shown after the load must come from the
    // load itself.
    def.PageRows = def.PageCols = 0;
    def.Bar = LabelBarDef{};
    def.Bar.DimX = def.Bar.BarHeight = def.Bar.WideBarRatio = 0;
    def.Bar.UserResoX = def.Bar.UserResoY = 0;
    def.Bar.CheckDigit = false;
    for (LabelCell& c : def.Cells) c.FldID = c.FontSize = c.Align = c.Direction = 0;
    GetSetRegLabDef(RegMode::Load, def, kApp);
    EXPECT_EQ(def.PageRows, 6);
    EXPECT_EQ(def.PageCols, 4);
    EXPECT_FALSE(def.PageAutoPrint);
    for (const LabelCell& c : def.Cells) {
        EXPECT_FALSE(c.UseCell);
        // A fresh user's cells have no field, stored as -1, with font size 9, align 1 and
        // direction 1.
        EXPECT_EQ(c.FldID, -1);
        EXPECT_EQ(c.FontSize, 9);
        EXPECT_EQ(c.Align, 1);
        EXPECT_EQ(c.Direction, 1);
        EXPECT_EQ(c.Height, 0);
    }
    EXPECT_EQ(def.Bar.BarType, 0);
    EXPECT_FLOAT_EQ(def.Bar.DimX, 0.01f);
    EXPECT_FLOAT_EQ(def.Bar.WideBarRatio, 2.2f);
    EXPECT_FLOAT_EQ(def.Bar.BarHeight, 0.4f);
    EXPECT_TRUE(def.Bar.CheckDigit);
    EXPECT_EQ(def.Bar.UserResoX, 100);
    EXPECT_EQ(def.Bar.UserResoY, 50);
    EXPECT_EQ(get("0LabelDef", "UseCell"), "<absent>");  // loading writes nothing
}

TEST_F(LabelDefStoreTest, ASaveWritesEveryKeyAsTextAndLoadsBack) {
    LabelDefinition def;
    LabelCell& cell = def.Cells[2];
    cell.UseCell = cell.FontUL = cell.FontItalic = cell.Border = true;
    cell.FldID = 4;
    cell.ViewType = 1;
    cell.Font = 2;
    cell.FontSize = 14;
    cell.FontWeight = 2;
    cell.Align = 2;
    cell.Direction = 0;
    // The texts "True" and "False" in text fields must stay text and not become Booleans.
    cell.Prefix = "True";
    cell.Height = 20;
    def.Bar = LabelBarDef{.BarType = 6,
                          .LeftPrefix = "False",
                          .LeftLen = 4,
                          .DimX = 0.0133f,
                          .WideBarRatio = 2.5f,
                          .BarHeight = 0.75f,
                          .C128User = true,
                          .C39Ascii = true,
                          .UserResoX = 0,
                          .UserResoY = -1,
                          .CheckDigit = false,
                          .ShowDesc = true};
    def.PageRows = 8;
    def.PageCols = 3;
    def.PageAutoPrint = true;
    def.MaxTextLen = 25;
    def.LabTop = 5;
    def.LabBottom = -2;
    // Saving writes the cell sections as "<index>LabelDef", plus the LabelBar and DirectLabel
    // sections.
    GetSetRegLabDef(RegMode::Save, def, kApp);

    // The stored texts: Booleans as -1 and 0, singles short, text as typed.
    const std::map<std::pair<std::string, std::string>, std::string> stored = {
        {{"2LabelDef", "UseCell"}, "-1"},
        {{"2LabelDef", "FontUL"}, "-1"},
        {{"0LabelDef", "UseCell"}, "0"},
        {{"2LabelDef", "Prefix"}, "True"},
        {{"2LabelDef", "FldID"}, "4"},
        {{"0LabelDef", "FldID"}, "-1"},
        {{"LabelBar", "DimX"}, "0.0133"},
        {{"LabelBar", "WideBarRatio"}, "2.5"},
        {{"LabelBar", "BarHeight"}, "0.75"},
        {{"LabelBar", "LeftPrefix"}, "False"},
        {{"LabelBar", "CheckDigit"}, "0"},
        {{"LabelBar", "UserResoY"}, "-1"},
        {{"DirectLabel", "PageAutoPrint"}, "-1"},
        {{"DirectLabel", "LabBottom"}, "-2"},
    };
    for (const auto& [where, text] : stored) EXPECT_EQ(get(where.first, where.second), text) << where.second;

    LabelDefinition back;
    // Loading into a new definition must give back every field that was saved.
    GetSetRegLabDef(RegMode::Load, back, kApp);
    const LabelCell& c = back.Cells[2];
    EXPECT_TRUE(c.UseCell && c.FontUL && c.FontItalic && c.Border);
    EXPECT_EQ(c.FldID, 4);
    EXPECT_EQ(c.ViewType, 1);
    EXPECT_EQ(c.Font, 2);
    EXPECT_EQ(c.FontSize, 14);
    EXPECT_EQ(c.FontWeight, 2);
    EXPECT_EQ(c.Align, 2);
    EXPECT_EQ(c.Direction, 0);
    EXPECT_EQ(c.Prefix, "True");
    EXPECT_EQ(c.Height, 20);
    EXPECT_EQ(back.Bar.BarType, 6);
    EXPECT_EQ(back.Bar.LeftPrefix, "False");
    EXPECT_EQ(back.Bar.LeftLen, 4);
    EXPECT_FLOAT_EQ(back.Bar.DimX, 0.0133f);
    EXPECT_FLOAT_EQ(back.Bar.WideBarRatio, 2.5f);
    EXPECT_FLOAT_EQ(back.Bar.BarHeight, 0.75f);
    EXPECT_TRUE(back.Bar.C128User && back.Bar.C39Ascii && back.Bar.ShowDesc);
    EXPECT_FALSE(back.Bar.CheckDigit);
    EXPECT_EQ(back.Bar.UserResoX, 0);
    EXPECT_EQ(back.Bar.UserResoY, -1);
    EXPECT_EQ(back.PageRows, 8);
    EXPECT_EQ(back.PageCols, 3);
    EXPECT_TRUE(back.PageAutoPrint);
    EXPECT_EQ(back.MaxTextLen, 25);
    EXPECT_EQ(back.LabTop, 5);
    EXPECT_EQ(back.LabBottom, -2);
}

// Texts written by hand or by another system, loaded over a definition
// holding the values in `before`.
TEST_F(LabelDefStoreTest, StoredTextsConvertOrLeaveTheField) {
    // Each case stores one text under one key, loads a new definition, and reads the field back as
    // text.
    struct Case {
        const char* section;
        const char* key;
        const char* text;
        std::function<std::string(const LabelDefinition&)> field;
        std::string expected;
    };
    const auto cell = [](auto member) {
        // The unary plus promotes bool and uint8_t fields to int, so to_string prints a number and
        // not a character.
        return [member](const LabelDefinition& d) { return std::to_string(+(d.Cells[1].*member)); };
    };
    const auto bar = [](auto member) {
        return [member](const LabelDefinition& d) { return std::to_string(+(d.Bar.*member)); };
    };
    const Case cases[] = {
        {"1LabelDef", "UseCell", "True", cell(&LabelCell::UseCell), "1"},
        {"1LabelDef", "UseCell", "false", cell(&LabelCell::UseCell), "0"},
        {"1LabelDef", "UseCell", "-1", cell(&LabelCell::UseCell), "1"},
        {"1LabelDef", "UseCell", "5", cell(&LabelCell::UseCell), "1"},
        {"1LabelDef", "UseCell", "0", cell(&LabelCell::UseCell), "0"},
        {"1LabelDef", "UseCell", "yes", cell(&LabelCell::UseCell), "0"},  // unchanged
        {"1LabelDef", "FontSize", "300", cell(&LabelCell::FontSize), "9"},
        {"1LabelDef", "FontSize", "12", cell(&LabelCell::FontSize), "12"},
        {"1LabelDef", "FontSize", "True", cell(&LabelCell::FontSize), "9"},  // True is a Boolean's text only
        {"1LabelDef", "FldID", "40000", cell(&LabelCell::FldID), "-1"},
        {"1LabelDef", "FldID", "2.5", cell(&LabelCell::FldID), "2"},  // half to even
        {"1LabelDef", "Height", "abc", cell(&LabelCell::Height), "0"},
        {"1LabelDef", "Prefix", "True", [](const LabelDefinition& d) { return d.Cells[1].Prefix; }, "True"},
        {"LabelBar", "BarHeight", "abc",
         [](const LabelDefinition& d) { return std::to_string(d.Bar.BarHeight); }, std::to_string(0.4f)},
        {"LabelBar", "DimX", "0,02", [](const LabelDefinition& d) { return std::to_string(d.Bar.DimX); },
         std::to_string(0.02f)},
        {"LabelBar", "LeftLen", "", bar(&LabelBarDef::LeftLen), "0"},
        {"LabelBar", "CheckDigit", "False", bar(&LabelBarDef::CheckDigit), "0"},
        {"DirectLabel", "PageRows", "0", [](const LabelDefinition& d) { return std::to_string(d.PageRows); },
         "0"},
    };
    for (const Case& k : cases) {
        // A new settings home for each case keeps one case's key from affecting the next.
        test::TempConfigHome fresh;
        SaveSetting(kApp, k.section, k.key, k.text);
        LabelDefinition def;
        GetSetRegLabDef(RegMode::Load, def, kApp);
        EXPECT_EQ(k.field(def), k.expected) << k.section << "." << k.key << "=" << k.text;
    }
}

TEST_F(LabelDefStoreTest, NoBarcodeLeavesTheStoredBarcodeSettingsAlone) {
    SaveSetting(kApp, "LabelBar", "BarType", "6");
    SaveSetting(kApp, "LabelBar", "DimX", "0.02");
    LabelDefinition def;
    // A bar type of -1 makes the save skip the LabelBar section, so the 6 and 0.02 stored before
    // are kept.
    def.Bar.BarType = -1;
    def.Bar.DimX = 0.5f;
    def.PageRows = 3;
    GetSetRegLabDef(RegMode::Save, def, kApp);
    EXPECT_EQ(get("LabelBar", "BarType"), "6");
    EXPECT_EQ(get("LabelBar", "DimX"), "0.02");
    // The page and cell sections are still written during the same save.
    EXPECT_EQ(get("DirectLabel", "PageRows"), "3");
    EXPECT_EQ(get("3LabelDef", "FldID"), "-1");

    GetSetRegLabDef(RegMode::Load, def, kApp);  // same process: still not read
    // Loading into a definition whose bar type is -1 keeps that -1 instead of the stored 6.
    EXPECT_EQ(def.Bar.BarType, -1);
    LabelDefinition restarted;  // a new process reads the stored barcode again
    GetSetRegLabDef(RegMode::Load, restarted, kApp);
    EXPECT_EQ(restarted.Bar.BarType, 6);
    EXPECT_FLOAT_EQ(restarted.Bar.DimX, 0.02f);
}

TEST_F(LabelDefStoreTest, OtherModesReadAndWriteNothing) {
    SaveSetting(kApp, "DirectLabel", "PageRows", "9");
    LabelDefinition def;
    // A mode value other than the ones used above must neither read nor write.
    GetSetRegLabDef(static_cast<RegMode>(3), def, kApp);
    // PageRows stays at the 6 a new definition holds, although 9 is stored.
    EXPECT_EQ(def.PageRows, 6);
    EXPECT_EQ(get("DirectLabel", "PageCols"), "<absent>");
}

TEST_F(LabelDefStoreTest, TheCardLoadsItAtStartAndItsGeneralSaveButtonSavesIt) {
    forms::ScriptedUi ui([](const std::string& what) { ADD_FAILURE() << what; });
    ScopedUi useUi(ui);
    shared() = SharedState{};
    SaveSetting(kApp, "DirectLabel", "PageRows", "11");
    // A Hebrew prefix with markup must survive the load at start-up and the save.
    SaveSetting(kApp, "4LabelDef", "Prefix", "<b>מחיר</b>");
    {
        MainCard card;
        // The two start-up hooks are cleared so InitCard runs without them.
        card.StartupHooks().ConnectAndFillLists = nullptr;
        card.StartupHooks().FillCmbPrinters = nullptr;
        card.InitCard();
        EXPECT_EQ(shared().CurrentLabelDef.PageRows, 11);
        EXPECT_EQ(shared().CurrentLabelDef.Cells[4].Prefix, "<b>מחיר</b>");
        // Only the shared record is changed here, so the save button must write from that record.
        shared().CurrentLabelDef.PageCols = 7;
        auto* button = qobject_cast<QAbstractButton*>(card.Controls().control("cmdSaveDef1").widget());
        ASSERT_NE(button, nullptr);
        // The card is destroyed at the end of this block, so the checks below read what the button
        // left in the store.
        button->click();
    }
    EXPECT_EQ(get("DirectLabel", "PageCols"), "7");
    EXPECT_EQ(get("4LabelDef", "Prefix"), "<b>מחיר</b>");
    EXPECT_TRUE(ui.messages().empty());
    // The shared state is reset so later tests do not see this test's record.
    shared() = SharedState{};
}
