// The settings groups on the real main card: start-up loads them, the save
// buttons save them, and the settings-file commands write and read them.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <QAbstractButton>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>

#include "control/card/MainCard.h"
#include "control/card/SettingsCommands.h"
#include "control/card/SettingsGroups.h"
#include "control/data/CtrlSetting.h"
#include "control/data/SettingsFile.h"
#include "control/data/Shared.h"
#include "platform/forms/CurrentUi.h"
#include "platform/forms/ScriptedUi.h"
#include "platform/settings/SettingsStore.h"
#include "tests/control/db_copy_fixture.h"
#include "tests/control/settings_test_form.h"
#include "tests/platform/settings_temp_home.h"
#include "tests/support/FileBytes.h"

using namespace orvi;
using test::FileBytes;
namespace fs = std::filesystem;

namespace {

// The settings groups the main card holds; the settings-file round trip below compares groups 1 to
// 6 only.
constexpr uint8_t kCardGroups[] = {1, 2, 3, 4, 5, 6, 14};

std::string nameOf(const SettingRow& row) {
    // A negative index marks a single control; otherwise the row names one element of a control
    // array.
    return row.index < 0 ? row.control : forms::arrayElementName(row.control, row.index);
}

const char* propertyOf(const SettingRow& row) {
    // The property that holds a row's value: Text for text rows, ListIndex for list rows, and
    // Value for everything else, such as check boxes and option buttons.
    return row.kind == kKindText ? "Text" : row.kind == kKindListIndex ? "ListIndex" : "Value";
}

// The card's bound controls and their values, by name.
std::map<std::string, std::string> snapshot(const forms::Form& card, std::initializer_list<uint8_t> groups) {
    // Keys are control names, so two rows naming the same control would share one entry.
    std::map<std::string, std::string> out;
    for (uint8_t group : groups)
        for (const SettingRow& row : SettingsGroupRows(card, group))
            out[nameOf(row)] = card.control(nameOf(row)).property(propertyOf(row)).toString();
    return out;
}

// Gives each bound control a value of its own that the control takes.
void fillDistinct(const forms::Form& card) {
    // n grows by one for every row across all groups, so neighbouring controls get different
    // values.
    int n = 0;
    for (uint8_t group : kCardGroups) {
        for (const SettingRow& row : SettingsGroupRows(card, group)) {
            forms::Control c = card.control(nameOf(row));
            ++n;
            try {
                if (row.kind == kKindText) {
                    // A combo with rows takes one of its own rows as text: with n = 5 and three
                    // rows it takes row 5 % 3 = 2.
                    if (c.kind() == forms::ControlKind::ComboBox && c.listCount() > 0)
                        c.setText(c.list(n % c.listCount()));
                    else
                        c.setText("value " + std::to_string(n) + " ערך");
                } else if (row.kind == kKindListIndex) {
                    const int count = c.listCount();
                    // An empty list gets -1, which means no row is chosen.
                    c.setProperty("ListIndex", Variant(int16_t(count ? n % count : -1)));
                } else if (c.kind() == forms::ControlKind::OptionButton) {
                    // In an option array, elements 0 and 2 are set on and the others off.
                    c.setProperty("Value", Variant(row.index == 2 || row.index == 0));
                } else {
                    // Check boxes alternate between 0 and 1 as n grows.
                    c.setProperty("Value", Variant(int16_t(n % 2)));
                }
            } catch (const VbError&) {
                // A control that takes no free text (a drop-down list) keeps its value.
            }
        }
    }
}

void click(const forms::Form& card, const char* name, int index = -1) {
    const forms::Control c = index < 0 ? card.control(name) : card.control(name, index);
    // Clicking the real button runs the card's own handler, just as a user's click does.
    qobject_cast<QAbstractButton*>(c.widget())->click();
}

class SettingsCardTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Shared state is reset before the UI is installed and the card is built, so no test
        // inherits another test's language or paths.
        shared() = SharedState{};
        forms::InstallUi(&ui);
        card = std::make_unique<MainCard>();
    }
    void TearDown() override {
        // The card is destroyed before the UI it may still call is removed.
        card.reset();
        forms::InstallUi(nullptr);
        shared() = SharedState{};
        // Every answer a test queued must have been asked for, or the test fails here.
        EXPECT_EQ(ui.unusedAnswers(), 0u);
    }
    forms::Form form() const { return card->Controls(); }

    // Declared first, this member is built before the UI and the card and destroyed after them.
    test::TempConfigHome home;
    // Anything the scripted UI does not expect becomes a test failure carrying its description.
    forms::ScriptedUi ui{[](const std::string& what) { ADD_FAILURE() << what; }};
    std::unique_ptr<MainCard> card;
};

}  // namespace

TEST_F(SettingsCardTest, SaveButtonsAndStartUpRoundTripEveryGroup) {
    fillDistinct(form());
    click(form(), "cmdSaveDef1");
    click(form(), "cmdSaveDef2");
    click(form(), "CmdSaveFields", 2);  // any of the three saves the label fields
    click(form(), "cmdSaveDef4");
    click(form(), "cmdSaveDef5");
    click(form(), "cmdSaveDef6", 0);
    click(form(), "cmdSaveDef6", 1);  // the packing tab's button saves the packing group
    // None of the saves reported an error.
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(GetSetting("Orvilab", "Packing", "PFromDate", "?"), form().control("txtPFromDate").text());
    // Expression keys exist for the expression and parameter fields only.
    for (int field = 0; field < 70; ++field) {
        // Fields 43 to 46, 55 to 57 and 61 to 69 are the ones that get an expression key. "%02d"
        // gives keys such as "07FldExpr" and "43FldExpr".
        const bool expression = (field >= 43 && field <= 46) || (field >= 55 && field <= 57) || field >= 61;
        char key[16];
        std::snprintf(key, sizeof key, "%02dFldExpr", field);
        EXPECT_EQ(GetSetting("Orvilab", "LabelVars", key, "absent") != "absent", expression) << key;
    }
    // The address separator list is saved as its row number, not as its text.
    EXPECT_EQ(GetSetting("Orvilab", "ByDocsDef", "AddressSeperator", "?"),
              std::to_string(form().control("cmbAddressSeperator").listIndex()));

    MainCard fresh;
    // A new card that loads from the store must show every group exactly as the saving card does.
    fresh.InitCard();
    const forms::Form loaded = fresh.Controls();
    for (uint8_t group : kCardGroups) {
        SCOPED_TRACE(int(group));
        EXPECT_EQ(snapshot(loaded, {group}), snapshot(form(), {group}));
    }
    // After loading, the first label-name caption follows the document label text.
    EXPECT_EQ(loaded.control("lblLabelName", 0).caption(), form().control("txtDocLabel").text());
}

TEST_F(SettingsCardTest, StartUpFromAnEmptyStoreGivesTheDefaults) {
    // The temporary home holds no store, so every control comes up with its default.
    card->InitCard();
    const forms::Form f = form();
    EXPECT_EQ(f.control("txtCompanyName").text(), "Varnok Information Systems");
    EXPECT_TRUE(f.control("OptOLE", 3).property("Value").toBool());
    EXPECT_FALSE(f.control("OptOLE", 0).property("Value").toBool());
    EXPECT_TRUE(f.control("OptPrinter", 1).property("Value").toBool());
    EXPECT_EQ(f.control("txtDocLabel").text(), f.control("txtLabelName").text());
    EXPECT_EQ(f.control("cmbSBOVer").listIndex(), 1);
    EXPECT_EQ(f.control("chkReadFrozen").property("Value").toInteger(), 1);
    EXPECT_EQ(f.control("chkMarkSTree").property("Value").toInteger(), 1);
    EXPECT_EQ(f.control("txtFromDate").text(), "01/01/1980");
    EXPECT_EQ(f.control("txtPriceFormat").text(), "0.00");
    EXPECT_EQ(f.control("cmbMatchField").listIndex(), 0);
}

TEST_F(SettingsCardTest, LanguageIsSavedForTheNextStart) {
    // Row 1 of the language list is saved as "1", and the next start puts 1 in shared().LangIndex.
    form().control("cmbLang").setProperty("ListIndex", Variant(int16_t{1}));
    click(form(), "cmdSaveLang");
    EXPECT_EQ(GetSetting("Orvilab", "GeneralParams", "Language", "?"), "1");
    MainCard next;
    next.InitCard();
    EXPECT_EQ(shared().LangIndex, 1);
}

TEST_F(SettingsCardTest, SettingsFileCommandsWriteAndReadTheCard) {
    fillDistinct(form());
    fs::create_directories(home.dir() / "data");
    test::makeMainDatabase(home.dir() / "data" / "orvilab.vdb", 1);
    form().control("txtDBPath").setText((home.dir() / "data").string());
    const fs::path file = home.dir() / "shop.vds";

    ui.queueFile(std::nullopt);  // cancelled: nothing happens
    click(form(), "cmdSaveToFile");
    EXPECT_FALSE(fs::exists(file));
    ui.queueFile(file.string());
    click(form(), "cmdSaveToFile");
    EXPECT_TRUE(fs::exists(file));
    // Saving also copies the main database beside the file, named with the file's stem:
    // shop_orvilab.vdb.
    EXPECT_TRUE(fs::exists(home.dir() / "shop_orvilab.vdb"));
    EXPECT_FALSE(fs::exists(home.dir() / "shop_zurivor.vdb"));  // no items database yet

    MainCard other;
    const forms::Form b = other.Controls();
    ui.queueFile(file.string());
    // Loading runs through the command's handler on a second card, which takes its file name from
    // the queue.
    cmdGetFromFile_Click(b);
    EXPECT_TRUE(ui.messages().empty());
    // Only groups 1 to 6 are compared after loading from the file.
    auto expected = snapshot(form(), {1, 2, 3, 4, 5, 6});
    // No row chosen writes no line; reading selects the first row, where the
    // list has one (the company lists are empty without a company database).
    for (auto& [name, value] : expected)
        if (value == "-1" && b.control(name).listCount() > 0) value = "0";
    const auto got = snapshot(b, {1, 2, 3, 4, 5, 6});
    for (const auto& [name, value] : expected) EXPECT_EQ(got.at(name), value) << name;

    // A file that is not there: the command says so under "Error".
    ui.queueAnswer(forms::MsgAnswer::OK);
    ui.queueFile((home.dir() / "absent.vds").string());
    cmdGetFromFile_Click(b);
    // The file that is not there gives exactly one critical box, titled "Error" and naming the
    // file.
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, "Error");
    EXPECT_EQ(ui.messages()[0].icon, forms::MsgIcon::Critical);
    EXPECT_NE(ui.messages()[0].text.find("absent.vds"), std::string::npos);
}

TEST_F(SettingsCardTest, ADamagedStoreIsReportedOnceAndGivesTheDefaults) {
    fs::create_directories(SettingsFolder());
    // The section header has no closing bracket, which makes the store unreadable.
    std::ofstream(SettingsFile("Orvilab")) << "[GeneralParams\nCompanyName=Shop\n";
    ui.queueAnswer(forms::MsgAnswer::OK);
    // The damage is reported with one box, answered by the queued OK, and loading goes on with the
    // defaults.
    card->InitCard();
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_NE(ui.messages()[0].text.find("damaged"), std::string::npos);
    EXPECT_EQ(form().control("txtCompanyName").text(), "Varnok Information Systems");
}

TEST_F(SettingsCardTest, ASaveThatFailsIsReported) {
    // With a folder where the store's file should be, the save cannot write.
    fs::create_directories(SettingsFile("Orvilab"));  // the store's file is a folder
    ui.queueAnswer(forms::MsgAnswer::OK);
    click(form(), "cmdSaveDef2");
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].icon, forms::MsgIcon::Critical);
    EXPECT_NE(ui.messages()[0].text.find("Orvilab.ini"), std::string::npos);
    // The language save reports nothing, so the count stays at one.
    click(form(), "cmdSaveLang");  // ignores its errors
    EXPECT_EQ(ui.messages().size(), 1u);
}

namespace {}  // namespace

TEST_F(SettingsCardTest, ASettingsFileIsCheckedWholeBeforeAnythingIsLoaded) {
    // A saved set-up: the card's settings with a copy of its main database.
    const fs::path data = home.dir() / "data";
    fs::create_directories(data);
    const fs::path live = data / "orvilab.vdb";
    // The live database starts at user version 1 and each companion made below has version 2, so
    // the version tells which copy is live.
    test::makeMainDatabase(live, 1);
    form().control("txtDBPath").setText(data.string());
    form().control("txtCompanyName").setText("Saved shop");
    const fs::path saved = home.dir() / "saved.vds";
    // The saved file is read once into savedText so that every case can write the same valid
    // settings.
    SaveCardToDefFile(form(), saved.string());
    const std::string savedText = FileBytes(saved);

    const struct {
        const char* what;
        std::function<void(const fs::path& settings, const fs::path& companion)> make;
        const char* named;  // the file the refusal names; null: the load succeeds
    } cases[] = {
        {"a valid file with a valid companion",
         [&](const fs::path& f, const fs::path& c) {
             std::ofstream(f, std::ios::binary) << savedText;
             test::makeMainDatabase(c, 2);
         },
         nullptr},
        {"random bytes as the settings file",
         [&](const fs::path& f, const fs::path& c) {
             test::makeRandomFile(f, 1 << 20);
             test::makeMainDatabase(c, 2);
         },
         "set.vds"},
        {"a companion of random bytes",
         [&](const fs::path& f, const fs::path& c) {
             std::ofstream(f, std::ios::binary) << savedText;
             test::makeRandomFile(c, 64 << 10);
         },
         "set_orvilab.vdb"},
        {"a companion of another shape",
         [&](const fs::path& f, const fs::path& c) {
             std::ofstream(f, std::ios::binary) << savedText;
             test::makeOtherDatabase(c);
         },
         "set_orvilab.vdb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a live database of version 1 with no other file in the data
        // folder, so an _OLD left by the valid case cannot carry over.
        test::makeMainDatabase(live, 1);
        for (const auto& e : fs::directory_iterator(data))
            if (e.path() != live) fs::remove(e.path());
        const fs::path settings = home.dir() / "set.vds";
        c.make(settings, home.dir() / "set_orvilab.vdb");
        MainCard other;
        const forms::Form b = other.Controls();
        b.control("txtCompanyName").setText("Before");
        // The live bytes and the message count are taken before loading, to show that a refusal
        // changes neither.
        const std::string before = FileBytes(live);
        const size_t messages = ui.messages().size();
        // Only a refusal shows a box, so only then is an answer queued.
        if (c.named) ui.queueAnswer(forms::MsgAnswer::OK);
        ui.queueFile(settings.string());
        cmdGetFromFile_Click(b);
        if (!c.named) {
            EXPECT_EQ(ui.messages().size(), messages);
            EXPECT_EQ(b.control("txtCompanyName").text(), "Saved shop");
            // A good load replaces the live database with the companion (version 2) and keeps the
            // old one (version 1) as _OLD.
            EXPECT_EQ(test::userVersion(live), 2);
            EXPECT_EQ(test::userVersion(data / "orvilab.vdb_OLD"), 1);
            continue;
        }
        ASSERT_EQ(ui.messages().size(), messages + 1);
        EXPECT_NE(ui.messages().back().text.find(c.named), std::string::npos) << ui.messages().back().text;
        // On a refusal neither the card nor the database changes and no _OLD copy appears, even
        // when only the companion was bad.
        EXPECT_EQ(b.control("txtCompanyName").text(), "Before");
        EXPECT_EQ(FileBytes(live), before);
        EXPECT_FALSE(fs::exists(data / "orvilab.vdb_OLD"));
    }
}

TEST_F(SettingsCardTest, AnEmptyMainDatabaseIsSetAsideWithAMessage) {
    const fs::path data = home.dir() / "data";
    fs::create_directories(data);
    std::ofstream(data / "orvilab.vdb").close();  // zero bytes
    // The store points the card at this folder, so start-up finds the empty file.
    SaveSetting("Orvilab", "GeneralParams", "DBPath", data.string());
    ui.queueAnswer(forms::MsgAnswer::OK);
    card->InitCard();
    ASSERT_EQ(ui.messages().size(), 1u);
    // The message names the path the empty file was moved to, and the moved file is still empty.
    EXPECT_NE(ui.messages()[0].text.find((data / "orvilab.vdb_DAMAGED").string()), std::string::npos)
        << ui.messages()[0].text;
    EXPECT_EQ(fs::file_size(data / "orvilab.vdb_DAMAGED"), 0u);
    // The new database seeded in its place has as many tables as the shipped one.
    EXPECT_EQ(test::tableCount(data / "orvilab.vdb"), test::tableCount(test::shippedMainDatabase()));
    // The next start finds the seeded database and says nothing.
    MainCard next;
    next.InitCard();
    // The count stays at one and no answer is queued, so a second box would fail the test through
    // the scripted UI.
    EXPECT_EQ(ui.messages().size(), 1u);
}

namespace {

// Counts, by kind, what happens to one file of a folder while it is watched.
class FileEvents {
public:
    FileEvents(const fs::path& folder, std::string name) : name_(std::move(name)) {
        // Non-blocking, so take() stops once no event is pending instead of waiting.
        fd_ = inotify_init1(IN_NONBLOCK);
        // Closes are watched too: the system folds an event into the one
        // before it when both are alike and unread, and open, close, open ...
        // never are.
        inotify_add_watch(fd_, folder.c_str(), IN_OPEN | IN_CLOSE | IN_MOVED_TO);
    }
    ~FileEvents() { ::close(fd_); }
    // Opens and renames onto the file since the last call.
    std::pair<int, int> take() {
        int opens = 0, replaces = 0;
        alignas(inotify_event) char buffer[1 << 16];
        // Reading goes on until read returns no bytes; with IN_NONBLOCK an empty queue makes it
        // return -1.
        for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;) {
            for (char* p = buffer; p < buffer + n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(p);
                // Events on the folder itself carry no name (len 0); only events that name the
                // watched file are counted.
                if (e->len && name_ == e->name) {
                    opens += (e->mask & IN_OPEN) != 0;
                    replaces += (e->mask & IN_MOVED_TO) != 0;
                }
                // Each record is the fixed header followed by len bytes of name, so the next
                // record starts right after them.
                p += sizeof(inotify_event) + e->len;
            }
        }
        // The first count is opens and the second is renames onto the file.
        return {opens, replaces};
    }

private:
    int fd_;
    std::string name_;
};

}  // namespace

TEST_F(SettingsCardTest, AGroupIsLoadedWithOneReadOfTheStoreAndSavedWithOneWrite) {
    fillDistinct(form());
    // This first save comes before the watch is set, so the events counted below come from the
    // label-field save alone.
    click(form(), "cmdSaveDef2");
    FileEvents events(SettingsFolder(), "Orvilab.ini");
    click(form(), "CmdSaveFields", 0);  // the label fields: about ninety keys
    // However many keys the group has, the store is replaced by a single rename onto it.
    EXPECT_EQ(events.take().second, 1);
    MainCard other;
    // Each group load opens the store once and replaces nothing: two groups give two opens.
    GetSetCardParams(other.Controls(), 3, kLoadFromStore, nullptr);
    GetSetCardParams(other.Controls(), 2, kLoadFromStore, nullptr);
    EXPECT_EQ(events.take(), std::make_pair(2, 0));
    // The loaded values also match the saved ones.
    EXPECT_EQ(snapshot(other.Controls(), {2, 3}), snapshot(form(), {2, 3}));
}
