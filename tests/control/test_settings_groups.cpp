// Control settings and settings groups against real widgets, the real
// settings store (in a temporary configuration folder) and real files.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <filesystem>
#include <fstream>
#include <map>

#include "control/card/SettingsCommands.h"
#include "control/card/SettingsGroups.h"
#include "control/data/CtrlSetting.h"
#include "control/data/SettingsFile.h"
#include "control/data/Shared.h"
#include "platform/forms/ScriptedUi.h"
#include "platform/settings/SettingsStore.h"
#include "tests/control/db_copy_fixture.h"
#include "tests/control/settings_test_form.h"
#include "tests/platform/settings_temp_home.h"

using namespace orvi;
namespace fs = std::filesystem;

namespace {

// Every bound control's state as text, by control name.
std::map<std::string, std::string> snapshot(const forms::Form& form) {
    std::map<std::string, std::string> out;
    for (uint8_t group = 1; group <= 20; ++group) {
        for (const SettingRow& row : SettingsGroupRows(form, group)) {
            const std::string name =
                row.index < 0 ? row.control : forms::arrayElementName(row.control, row.index);
            if (!form.has(name)) continue;
            const forms::Control c = form.control(name);
            const char* prop = row.kind == kKindText        ? "Text"
                               : row.kind == kKindListIndex ? "ListIndex"
                                                            : "Value";
            out[name] = c.property(prop).toString();
        }
    }
    return out;
}

// Gives every bound control a value of its own, unlike its default.
void fillDistinct(const forms::Form& form) {
    int n = 0;
    for (uint8_t group = 1; group <= 20; ++group) {
        for (const SettingRow& row : SettingsGroupRows(form, group)) {
            ++n;
            if (row.index < 0 ? !form.has(row.control) : !form.has(row.control, row.index)) continue;
            forms::Control c =
                row.index < 0 ? form.control(row.control) : form.control(row.control, row.index);
            if (row.kind == kKindText) {
                // Text values carry non-ASCII letters and an equals sign, so the store and the
                // file must keep both intact. For example, the fifth row gets "value 5 …".
                c.setText("value " + std::to_string(n) + " שלום = x");
            } else if (row.kind == kKindListIndex) {
                // List rows cycle through no row, row 1 and row 2: n = 3 gives -1, n = 4 gives 1
                // and n = 5 gives 2. This exercises how "no row chosen" is saved.
                c.setProperty("ListIndex", Variant(int16_t(n % 3 == 0 ? -1 : n % 3)));
            } else if (c.kind() == forms::ControlKind::OptionButton) {
                // Option button elements 0 and 2 are set True and every other element False.
                c.setProperty("Value", Variant(row.index == 2 || row.index == 0));
            } else {
                // Other Value controls cycle through 0, 1 and 2; for a check box these are
                // cleared, checked and greyed.
                c.setProperty("Value", Variant(int16_t(n % 3)));
            }
        }
    }
}

class SettingsGroupsTest : public ::testing::Test {
protected:
    // One test switches AppRegName to another settings set. Resetting it before and after each
    // test keeps that change from reaching later tests.
    void SetUp() override { shared().AppRegName = "Orvilab"; }
    void TearDown() override { shared().AppRegName = "Orvilab"; }
    // Each test gets its own temporary configuration folder, so the settings store starts empty.
    test::TempConfigHome home;
};

}  // namespace

// Walks groups 1 to 20 as snapshot does, but counts every row in n, including rows whose control
// this form lacks. Each value therefore depends only on the row's place in the group lists, so
// forms filled in this order get the same values.
TEST_F(SettingsGroupsTest, OneControlInEveryModeAndKind) {
    test::SettingsTestForm t;
    const forms::Form f = t.form();
    forms::Control text = f.control("txtCompanyName");
    forms::Control list = f.control("cmbSBOVer");
    forms::Control check = f.control("chkReadFrozen");
    forms::Control option = f.control("OptPrinter", 1);
    const std::string app = "Orvilab";

    // Store: absent keys give the defaults.
    SetGetCtrlSetting(kLoadFromStore, app, "S", "Text", text, kKindText, Variant("dflt"), nullptr);
    SetGetCtrlSetting(kLoadFromStore, app, "S", "List", list, kKindListIndex, Variant("2"), nullptr);
    SetGetCtrlSetting(kLoadFromStore, app, "S", "Check", check, kKindValue, Variant("1"), nullptr);
    SetGetCtrlSetting(kLoadFromStore, app, "S", "Option", option, kKindValue, Variant(true), nullptr);
    EXPECT_EQ(text.text(), "dflt");
    EXPECT_EQ(list.listIndex(), 2);
    EXPECT_EQ(check.property("Value").toInteger(), 1);
    EXPECT_TRUE(option.property("Value").toBool());

    // Store: a list with no row chosen is saved as -1 and comes back so.
    list.setProperty("ListIndex", Variant(int16_t{-1}));
    // A check box Value of 2 is the greyed state; it must survive both the store and the file.
    check.setProperty("Value", Variant(int16_t{2}));
    for (auto [key, control, kind] : {std::tuple{"Text", text, kKindText},
                                      {"List", list, kKindListIndex},
                                      {"Check", check, kKindValue},
                                      {"Option", option, kKindValue}})
        SetGetCtrlSetting(kSaveToStore, app, "S", key, control, kind, Variant(), nullptr);
    EXPECT_EQ(GetSetting(app, "S", "List"), "-1");
    // A set option button is stored as the text "True", unlike the file form shown below.
    EXPECT_EQ(GetSetting(app, "S", "Option"), "True");
    list.setProperty("ListIndex", Variant(int16_t{1}));
    // A stored -1 beats the default "2", so "no row chosen" comes back as -1 rather than being
    // replaced by the default.
    SetGetCtrlSetting(kLoadFromStore, app, "S", "List", list, kKindListIndex, Variant("2"), nullptr);
    EXPECT_EQ(list.listIndex(), -1);

    // File: -1 writes no line and reads back as the first row; an option
    // button goes as -1 and comes back set; a greyed check box stays greyed.
    const fs::path path = home.dir() / "one.vds";
    // Lines are compared exactly and in call order. The list's -1 produces no line at all, which
    // is why only three lines are expected.
    DefFile out = DefFile::create(path);
    for (auto [key, control, kind] : {std::tuple{"Text", text, kKindText},
                                      {"List", list, kKindListIndex},
                                      {"Check", check, kKindValue},
                                      {"Option", option, kKindValue}})
        SetGetCtrlSetting(kWriteToFile, app, "S", key, control, kind, Variant("ignored"), &out);
    out.commit();
    const std::vector<std::string> lines = {"S.Text = dflt", "S.Check = 2", "S.Option = -1"};
    EXPECT_EQ(DefFile::open(path).lines(), lines);
    text.setText("changed");
    check.setProperty("Value", Variant(int16_t{0}));
    option.setProperty("Value", Variant(false));
    const DefFile in = DefFile::open(path);
    // A non-const DefFile pointer is passed even for reading, because SetGetCtrlSetting takes one
    // in every mode.
    DefFile* file = const_cast<DefFile*>(&in);
    for (auto [key, control, kind] : {std::tuple{"Text", text, kKindText},
                                      {"List", list, kKindListIndex},
                                      {"Check", check, kKindValue},
                                      {"Option", option, kKindValue}})
        SetGetCtrlSetting(kReadFromFile, app, "S", key, control, kind, Variant("ignored"), file);
    EXPECT_EQ(text.text(), "dflt");
    // The list had no line in the file, so reading it selects row 0.
    EXPECT_EQ(list.listIndex(), 0);
    EXPECT_EQ(check.property("Value").toInteger(), 2);
    EXPECT_TRUE(option.property("Value").toBool());
    // An absent key: an empty text, the first row, a cleared box; never the default.
    SetGetCtrlSetting(kReadFromFile, app, "S", "NoText", text, kKindText, Variant("dflt2"), file);
    SetGetCtrlSetting(kReadFromFile, app, "S", "NoCheck", check, kKindValue, Variant("1"), file);
    EXPECT_EQ(text.text(), "");
    EXPECT_EQ(check.property("Value").toInteger(), 0);

    // Other modes and kinds do nothing; a file mode without a file is an error.
    text.setText("kept");
    // Mode 5 and kind 4 are outside the handled values; the call neither throws nor changes the
    // control.
    SetGetCtrlSetting(5, app, "S", "Text", text, kKindText, Variant("x"), file);
    SetGetCtrlSetting(kLoadFromStore, app, "S", "Text", text, 4, Variant("x"), file);
    EXPECT_EQ(text.text(), "kept");
    EXPECT_THROW(SetGetCtrlSetting(kWriteToFile, app, "S", "Text", text, kKindText, Variant(), nullptr),
                 SettingsFileError);
    // A stored row beyond the list is refused and the combo keeps its row.
    SaveSetting(app, "S", "List", "7");
    list.setProperty("ListIndex", Variant(int16_t{1}));
    EXPECT_THROW(
        SetGetCtrlSetting(kLoadFromStore, app, "S", "List", list, kKindListIndex, Variant("0"), nullptr),
        VbError);
    EXPECT_EQ(list.listIndex(), 1);
}

TEST_F(SettingsGroupsTest, EmptyStoreGivesTheDefaults) {
    // The default database path is derived from XDG_DATA_HOME. Pointing it into the temporary
    // folder makes the expected txtDBPath predictable; it is unset at the end of the test.
    setenv("XDG_DATA_HOME", (home.dir() / "data").c_str(), 1);
    test::SettingsTestForm t;
    const forms::Form f = t.form();
    // A stale value proves that loading from an empty store overwrites the control with the
    // default.
    f.control("txtLabelName").setText("stale");
    for (uint8_t group = 1; group <= 20; ++group) GetSetCardParams(f, group, kLoadFromStore, nullptr);
    const struct {
        const char* control;
        int index;
        const char* property;
        std::string value;
    } cases[] = {
        {"txtCompanyName", -1, "Text", "Varnok Information Systems"},
        {"OptOLE", 0, "Value", "False"},
        {"OptOLE", 3, "Value", "True"},
        {"txtLabelName", -1, "Text", "c:\\mylabel.lbl"},
        {"txtDocLabel", -1, "Text", "c:\\mylabel.lbl"},  // the label file just loaded
        {"txtDBPath", -1, "Text", (fs::path(home.dir()) / "data" / "orvilab").string()},
        {"OptPrinter", 0, "Value", "False"},
        {"OptPrinter", 1, "Value", "True"},
        {"cmbSBOVer", -1, "ListIndex", "1"},
        {"cmbLang", -1, "ListIndex", "0"},
        {"txtCopies", -1, "Text", "1"},
        {"chkReadFrozen", -1, "Value", "1"},
        {"chkItmQGrp", -1, "Value", "0"},
        {"ChkFldSend", 44, "Value", "0"},
        {"txtPriceFormat", -1, "Text", "0.00"},
        {"txtSlash", -1, "Text", "\\"},
        {"txtFromDate", -1, "Text", "01/01/1980"},
        {"txtToDate", -1, "Text", "01/01/2025"},
        {"txtHeadCopies", -1, "Text", "1"},
        {"chkMarkSTree", -1, "Value", "1"},
        {"txtLine0Copies", -1, "Text", "1"},
        {"cmbAltSearchBy", 1, "ListIndex", "1"},
        {"cmbAltSearchBy", 0, "ListIndex", "0"},
        {"txtPFromDate", -1, "Text", "01/01/1980"},
        {"txtPackingWav", 1, "Text", ""},
        {"lblLabelName", 0, "Caption", "c:\\mylabel.lbl"},
    };
    // Array elements are looked up by index and plain controls by name. A failure message shows
    // the control and index.
    for (const auto& c : cases) {
        const forms::Control control = c.index < 0 ? f.control(c.control) : f.control(c.control, c.index);
        EXPECT_EQ(control.property(c.property).toString(), c.value) << c.control << " " << c.index;
    }
    unsetenv("XDG_DATA_HOME");
}

TEST_F(SettingsGroupsTest, EveryGroupRoundTripsThroughTheStore) {
    test::SettingsTestForm a;
    // Every bound control gets a distinct value first, so any key saved under the wrong name or
    // section shows up as a mismatch after reloading.
    fillDistinct(a.form());
    for (uint8_t group = 1; group <= 20; ++group) GetSetCardParams(a.form(), group, kSaveToStore, nullptr);
    // The keys are the groups' own, in their sections (a few checked by name).
    EXPECT_EQ(GetSetting("Orvilab", "ImportItems", "txtBarcodePrm", "?"),
              a.form().control("txtBarCodePrm").text());
    EXPECT_EQ(GetSetting("Orvilab", "ByDocsDef", "txtOnlyWH", "?"), a.form().control("txtWH").text());
    // Array elements are keyed with their index in front: element 43 of txtFldExpr is "43FldExpr".
    // No row saves element 42, so its key stays absent.
    EXPECT_EQ(GetSetting("Orvilab", "LabelVars", "43FldExpr", "?"),
              a.form().control("txtFldExpr", 43).text());
    EXPECT_EQ(GetSetting("Orvilab", "LabelVars", "42FldExpr", "absent"), "absent");
    // A list is stored as its row index written as decimal text.
    EXPECT_EQ(GetSetting("Orvilab", "AlterItems", "AltSearchBy1", "?"),
              std::to_string(a.form().control("cmbAltSearchBy", 1).listIndex()));

    test::SettingsTestForm b;
    // A fresh form loading every group must reproduce the filled form's whole snapshot.
    for (uint8_t group = 1; group <= 20; ++group) GetSetCardParams(b.form(), group, kLoadFromStore, nullptr);
    EXPECT_EQ(snapshot(b.form()), snapshot(a.form()));
    // Loading also copies the two label-file texts into the captions of lblLabelName elements 0
    // and 1. These captions are not part of the snapshot.
    EXPECT_EQ(b.form().control("lblLabelName", 0).caption(), a.form().control("txtDocLabel").text());
    EXPECT_EQ(b.form().control("lblLabelName", 1).caption(), a.form().control("txtLabelName").text());

    // Another settings set keeps its own values.
    shared().AppRegName = "Orvilab3";
    test::SettingsTestForm c;
    GetSetCardParams(c.form(), 1, kLoadFromStore, nullptr);
    EXPECT_EQ(c.form().control("txtCompanyName").text(), "Varnok Information Systems");
}

TEST_F(SettingsGroupsTest, TheCardRoundTripsThroughASettingsFile) {
    // Forms built with false are the card: they lack the controls of groups 11 and 12, and
    // snapshot skips those rows.
    test::SettingsTestForm a(false);  // the card: no controls of groups 11 and 12
    fillDistinct(a.form());
    const fs::path path = home.dir() / "shop.vds";
    GetSetParamsFile(a.form(), kWriteToFile, path.string());
    const DefFile written = DefFile::open(path);
    for (const std::string& line : written.lines()) {
        // No line may belong to the sections checked here. The card's packing, edit-items and
        // alter-items settings must stay out of the file.
        EXPECT_FALSE(line.starts_with("Packing.")) << line;
        EXPECT_FALSE(line.starts_with("EditItems.") || line.starts_with("AlterItems.")) << line;
    }
    // rfind with a start position of 0 tests for a prefix: group 1's company name must be the
    // first line written.
    EXPECT_EQ(written.lines().front().rfind("GeneralParams.CompanyName = ", 0), 0u);

    test::SettingsTestForm b(false);
    GetSetParamsFile(b.form(), kReadFromFile, path.string());
    auto expected = snapshot(a.form());
    // Lists with no row chosen write no line and come back on their first row;
    // the packing group is not in the file.
    for (auto& [name, value] : expected) {
        // The expected values are adjusted to what the file can carry. A -1 list comes back as 0,
        // and group 14 controls keep whatever form b already holds.
        if (value == "-1") value = "0";
        for (const SettingRow& row : SettingsGroupRows(a.form(), 14))
            if (name == (row.index < 0 ? row.control : forms::arrayElementName(row.control, row.index)))
                value = snapshot(b.form())[name];
    }
    EXPECT_EQ(snapshot(b.form()), expected);
}

TEST_F(SettingsGroupsTest, BadFilesAndStoresAreReportedAndTheRestLoads) {
    test::SettingsTestForm t(false);
    const forms::Form f = t.form();
    const fs::path path = home.dir() / "bad.vds";
    // Binary mode keeps the CRLF endings as written. The lines include one without a point, an
    // unknown section and a bare "=", and none of these may stop the rest loading.
    std::ofstream(path, std::ios::binary)
        << "garbage without a point\r\n"
           "Unknown.Section = 5\r\n"
           "GeneralParams.CompanyName = Shop\r\n"
           "GeneralParams.SBOVer = abc\r\n"       // not a number: the first row
           "GeneralParams.Language = 9\r\n"       // beyond the list: left as it is
           "GeneralParams.UseDefPrinter = 7\r\n"  // not a check-box value
           "=\r\n"
           "ImportItems.CleanItems = 1\r\n";
    // These controls are preset so the test can show that an out-of-range list row and an invalid
    // check box value leave them unchanged.
    f.control("cmbLang").setProperty("ListIndex", Variant(int16_t{2}));
    f.control("chkDefPrinter").setProperty("Value", Variant(int16_t{1}));
    EXPECT_NO_THROW(GetSetParamsFile(f, kReadFromFile, path.string()));
    EXPECT_EQ(f.control("txtCompanyName").text(), "Shop");
    // "abc" is not a number, so SBOVer falls back to the first row.
    EXPECT_EQ(f.control("cmbSBOVer").listIndex(), 0);
    EXPECT_EQ(f.control("cmbLang").listIndex(), 2);
    EXPECT_EQ(f.control("chkDefPrinter").property("Value").toInteger(), 1);
    EXPECT_EQ(f.control("ChkClean").property("Value").toInteger(), 1);
    // A key absent from the file clears its text control, as in the single-control test above.
    EXPECT_EQ(f.control("txtLabelName").text(), "");  // absent from the file

    // A missing file cannot be read. Writing into a folder that does not exist also fails, and the
    // folder is not created.
    EXPECT_THROW(GetSetParamsFile(f, kReadFromFile, (home.dir() / "absent.vds").string()), SettingsFileError);
    EXPECT_THROW(GetSetParamsFile(f, kWriteToFile, (home.dir() / "no-folder" / "x.vds").string()),
                 SettingsFileError);
    EXPECT_FALSE(fs::exists(home.dir() / "no-folder"));

    // A store that cannot be written: the whole group is tried, then the
    // failure is reported instead of passing for a save.
    fs::create_directories(SettingsFile("Orvilab"));
    // The save attempts every row of group 2 and then throws SettingsError, rather than returning
    // as if the save succeeded.
    EXPECT_THROW(GetSetCardParams(f, 2, kSaveToStore, nullptr), SettingsError);
    // Loading from it gives the defaults.
    GetSetCardParams(f, 2, kLoadFromStore, nullptr);
    EXPECT_EQ(f.control("txtCopies").text(), "1");
    // Numbers without a group do nothing.
    EXPECT_NO_THROW(GetSetCardParams(f, 7, kSaveToStore, nullptr));
}

TEST_F(SettingsGroupsTest, SettingsFileCommandsCarryTheDatabases) {
    // Any report the scripted UI hands to this callback, such as an unexpected dialog, fails the
    // test.
    forms::ScriptedUi ui([](const std::string& what) { ADD_FAILURE() << what; });
    // A cancelled file dialog makes ShowDefFileDialog return an empty path.
    ui.queueFile(std::nullopt);
    EXPECT_EQ(ShowDefFileDialog(ui, true), "");
    const fs::path path = home.dir() / "sets" / "shop.vds";
    ui.queueFile(path.string());
    EXPECT_EQ(ShowDefFileDialog(ui, false), path.string());
    // Both dialogs are recorded. Passing true asked for a save dialog, and the filter offers *.vds
    // files.
    ASSERT_EQ(ui.fileDialogs().size(), 2u);
    EXPECT_TRUE(ui.fileDialogs()[0].save);
    EXPECT_NE(ui.fileDialogs()[1].filter.find("*.vds"), std::string::npos);

    fs::create_directories(home.dir() / "sets");
    fs::create_directories(home.dir() / "data1");
    // The databases are real ones: a copy that is not is refused.
    test::makeMainDatabase(home.dir() / "data1" / "orvilab.vdb", 1);
    // Builds the items database and stamps its user_version, so the test can tell which copy ends
    // up where after saving and loading.
    const auto makeItems = [&](int version) {
        const fs::path items = home.dir() / "data1" / "zurivor.vdb";
        test::makeOtherDatabase(items);
        sqlite3* db = nullptr;
        sqlite3_open(items.c_str(), &db);
        test::sqlExec(db,
                      "CREATE TABLE tItems (k TEXT); CREATE TABLE tAlterKeys (k TEXT); CREATE TABLE "
                      "tAlterPrices (k TEXT); CREATE TABLE tAccountDef (k TEXT); CREATE TABLE tPriceList (k "
                      "TEXT); PRAGMA user_version = " +
                          std::to_string(version));
        sqlite3_close(db);
    };
    makeItems(1);  // the items of the shop
    test::SettingsTestForm a(false);
    a.form().control("txtDBPath").setText((home.dir() / "data1").string());
    a.form().control("txtCompanyName").setText("Shop");
    // Saving the card also copies each database from txtDBPath next to the settings file, named
    // after the file's stem: shop_orvilab.vdb and shop_zurivor.vdb.
    SaveCardToDefFile(a.form(), path.string());
    EXPECT_TRUE(fs::exists(home.dir() / "sets" / "shop_orvilab.vdb"));
    EXPECT_TRUE(fs::exists(home.dir() / "sets" / "shop_zurivor.vdb"));

    // Loading on another card replaces its databases in the folder the file names.
    makeItems(2);  // items changed since
    test::SettingsTestForm b(false);
    // Loading restores the saved copy (version 1) into data1, the folder the file names, and keeps
    // the replaced database as zurivor.vdb_OLD (version 2).
    LoadCardFromDefFile(b.form(), path.string());
    EXPECT_EQ(b.form().control("txtCompanyName").text(), "Shop");
    EXPECT_EQ(test::userVersion(home.dir() / "data1" / "zurivor.vdb"), 1);
    EXPECT_EQ(test::userVersion(home.dir() / "data1" / "zurivor.vdb_OLD"), 2);
}
