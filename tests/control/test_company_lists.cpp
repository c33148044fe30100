// The card's company lists, the currency import, the local clean-up, the
// logon form and the start-up connection, on real widgets offscreen.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <csignal>
#include <functional>

#include "company_fixture.h"
#include "control/card/CompanyLists.h"
#include "control/card/MainCard.h"
#include "control/card/frmLogon.h"
#include "control/data/LangText.h"
#include "control/data/OperationError.h"
#include "control/data/PriceListFilter.h"
#include "control/import/CleanLocalTables.h"
#include "control/import/ImportCurrencies.h"
#include "platform/forms/Widgets.h"
#include "platform/jet/Database.h"
#include "platform/settings/SettingsStore.h"
#include "tests/platform/ado_test_servers.h"
#include "tests/support/QtApplication.h"
#include "tests/support/RecordingProgress.h"

using namespace orvi;
using namespace orvi::test;

namespace {

// The real card, whose controls these procedures reach by name.
class CardControls {
public:
    CardControls() { card_.StartupHooks().FillCmbPrinters = nullptr; }
    MainCard& card() { return card_; }
    forms::Form form() { return card_.Controls(); }
    forms::Control control(const char* name) { return form().control(name); }
    // Pairs each item's text with its item data, in list order, so a whole combo is compared in
    // one expectation.
    std::vector<std::pair<std::string, int32_t>> entries(const char* name) {
        std::vector<std::pair<std::string, int32_t>> out;
        auto c = control(name);
        for (int i = 0; i < c.listCount(); ++i) out.emplace_back(c.list(i), c.itemData(i));
        return out;
    }

private:
    MainCard card_;
};

// The rows are out of number order and include a null name, an all-blank name and a padded Hebrew
// name. They test sorting, leaving out nameless lists and trimming.
const char* kPriceLists =
    "CREATE TABLE OPLN (ListNum smallint, ListName nvarchar(32));"
    "INSERT INTO OPLN VALUES (5, 'E'), (1, 'A'), (2, NULL), (3, '  '), (4, ' דלתא ');";

// Each test gets a fresh card, so list contents never carry over between tests.
class CompanyListsTest : public CompanyTest {
protected:
    CardControls card_;
};

}  // namespace

TEST_F(CompanyListsTest, PriceListsAndItemGroupsOfTheDemoCompanyInNumberOrder) {
    useCompany(demoCompanyFile());
    FillCmbPriceList(card_.control("cmbPriceField"));
    const auto lists = card_.entries("cmbPriceField");
    // The demo company holds six price lists. They arrive sorted by number, and MaxPriceListNum
    // takes the highest number, 6.
    ASSERT_EQ(lists.size(), 6u);
    EXPECT_EQ(lists[0], std::make_pair(std::string("מחירון בסיס"), 1));
    EXPECT_EQ(lists[3], std::make_pair(std::string("Export USD"), 4));
    EXPECT_EQ(lists[5].second, 6);
    EXPECT_EQ(shared().MaxPriceListNum, 6);

    FillCmbItemGroup(card_.control("cmbItmQGrp"));
    const auto groups = card_.entries("cmbItmQGrp");
    ASSERT_EQ(groups.size(), 64u);
    EXPECT_EQ(groups[0], std::make_pair(std::string("כשר"), 1));
    EXPECT_EQ(groups[63].second, 64);
}

TEST_F(CompanyListsTest, NamelessListsAreLeftOutButCountEmptyOrUnreachableCompaniesChangeNothing) {
    CompanyFile company(home_.dir(), "lists.db", kPriceLists);
    useCompany(company.path());
    auto combo = card_.control("cmbPriceField");
    // The "design" item is gone after the fill, so filling first empties the box.
    combo.addItem("design");
    FillCmbPriceList(combo);
    // Lists 2 (null name) and 3 (blank name) are left out, and " דלתא " loses its blanks. The
    // result is ordered 1, 4, 5 by number, not by insertion.
    const std::vector<std::pair<std::string, int32_t>> expected = {{"A", 1}, {"דלתא", 4}, {"E", 5}};
    EXPECT_EQ(card_.entries("cmbPriceField"), expected);
    EXPECT_EQ(shared().MaxPriceListNum, 5);

    std::string gridList = "old";
    // The grid list replaces "old" entirely and keeps every list, nameless ones included, as
    // "|#n;n - name" with the trimmed name. That is why 2 and 3 appear with nothing after the
    // dash.
    EXPECT_TRUE(FillGridPriceListCombo(gridList));
    EXPECT_EQ(gridList, "|#1;1 - A|#2;2 - |#3;3 - |#4;4 - דלתא|#5;5 - E");

    CompanyFile empty(home_.dir(), "nolists.db",
                      "CREATE TABLE OPLN (ListNum smallint, ListName nvarchar(32));");
    // An OPLN table with no rows leaves the combo as it was, and the grid fill reports false.
    useCompany(empty.path());
    FillCmbPriceList(combo);
    EXPECT_EQ(card_.entries("cmbPriceField"), expected);
    EXPECT_FALSE(FillGridPriceListCombo(gridList));

    // A file that is not there leaves both boxes untouched and shows no message.
    useCompany((home_.dir() / "nowhere.db").string());
    FillCmbPriceList(combo);
    FillCmbItemGroup(combo);
    EXPECT_EQ(card_.entries("cmbPriceField"), expected);
    EXPECT_TRUE(ui_.messages().empty());
}

// A null ListNum or ItmsTypCod skips only that row. The remaining rows still load, and the maximum
// ignores the null.
TEST_F(CompanyListsTest, RowsWithoutANumberArePassedOverNotTheList) {
    // Null sorts first: the row comes before every good one.
    CompanyFile company(home_.dir(), "nulls.db",
                        "CREATE TABLE OPLN (ListNum smallint, ListName nvarchar(32));"
                        "INSERT INTO OPLN VALUES (NULL, 'No number'), (1, 'A'), (2, 'B');"
                        "CREATE TABLE OITG (ItmsTypCod int, ItmsGrpNam nvarchar(20));"
                        "INSERT INTO OITG VALUES (NULL, 'No code'), (7, 'Seven');");
    useCompany(company.path());
    FillCmbPriceList(card_.control("cmbPriceField"));
    const std::vector<std::pair<std::string, int32_t>> lists = {{"A", 1}, {"B", 2}};
    EXPECT_EQ(card_.entries("cmbPriceField"), lists);
    EXPECT_EQ(shared().MaxPriceListNum, 2);
    FillCmbItemGroup(card_.control("cmbItmQGrp"));
    const std::vector<std::pair<std::string, int32_t>> groups = {{"Seven", 7}};
    EXPECT_EQ(card_.entries("cmbItmQGrp"), groups);
    std::string gridList;
    EXPECT_TRUE(FillGridPriceListCombo(gridList));
    EXPECT_EQ(gridList, "|#1;1 - A|#2;2 - B");
}

TEST_F(CompanyListsTest, AListLongerThanTheBoxHoldsIsReported) {
    // The recursive query inserts 33000 groups, G1 to G33000, which is more than the 32767 the box
    // accepts.
    CompanyFile company(home_.dir(), "groups.db",
                        "CREATE TABLE OITG (ItmsTypCod int, ItmsGrpNam nvarchar(20));"
                        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 33000) "
                        "INSERT INTO OITG SELECT i, 'G' || i FROM n;");
    useCompany(company.path());
    // The queued OK answers the one message that reports the overflow. That message names the item
    // groups and the limit.
    ui_.queueAnswer(forms::MsgAnswer::OK);
    FillCmbItemGroup(card_.control("cmbItmQGrp"));
    auto combo = card_.control("cmbItmQGrp");
    // The box keeps the first 32767 groups in number order, so its last index, 32766, holds
    // G32767.
    EXPECT_EQ(combo.listCount(), 32767);
    EXPECT_EQ(combo.list(32766), "G32767");
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_NE(ui_.messages()[0].text.find("item groups"), std::string::npos) << ui_.messages()[0].text;
    EXPECT_NE(ui_.messages()[0].text.find("32767"), std::string::npos);
}

// "All" yields "< 0" and "Only:" yields In. A bare list of numbers yields Not In, and blanks
// around the numbers are dropped. Anything else, including lower-case "all", empty lists, doubled
// commas, decimals or SQL text, is refused and gives no filter.
TEST(ExcludePL, OnlyWholeNumbersReachTheFilter) {
    struct {
        const char* option;
        const char* filter;
    } rows[] = {
        {"", ""},
        {"All", " AND PL.PriceList < 0"},
        {"all", ""},  // not a list of numbers: refused, every list shown
        {"Only:1,3", " AND PL.PriceList In (1,3)"},
        {"Only: 2 , 12 ,7", " AND PL.PriceList In (2,12,7)"},
        {"2,5", " AND PL.PriceList Not In (2,5)"},
        {"Only:", ""},
        {"1,2) OR (1=1", ""},
        {"1;DROP TABLE x", ""},
        {"1,,2", ""},
        {"1.5", ""},
    };
    for (const auto& r : rows)
        EXPECT_EQ(PriceListFilter(ParseExcludePL(r.option), "PL.PriceList"), r.filter) << r.option;
    // A refused option is marked invalid as well as giving an empty filter.
    EXPECT_FALSE(ParseExcludePL("1,2) OR (1=1").valid);
}

namespace {

// The currency table of the main database, in a file of the test's own.
std::string mainDatabaseCopy(const std::filesystem::path& dir) {
    // Any file left by an earlier call is removed first, so each call starts from one ILS row in a
    // new tCurrencies keyed on Currency.
    const auto path = dir / "orvilab.vdb";
    std::filesystem::remove(path);
    auto db = jet::Database::Create(path);
    db.CreateTable({"tCurrencies",
                    {jet::FieldDef::Text("Currency", 3), jet::FieldDef::Text("Desc", 100),
                     jet::FieldDef::Text("WizSign", 20), jet::FieldDef::Text("Sign", 20)},
                    {{"PrimaryKey", {"Currency"}, true, true}}});
    // Desc is quoted because DESC is an SQL keyword.
    db.Execute(
        "INSERT INTO tCurrencies (Currency, \"Desc\", WizSign, Sign) VALUES ('ILS', 'שקל', '₪', 'ש\"ח')");
    return path.string();
}

// The defaulted equality lets EXPECT_EQ compare whole vectors of rows.
struct Currency {
    std::string code, desc, wizSign, sign;
    bool operator==(const Currency&) const = default;
};

std::vector<Currency> currencies(const std::string& db) {
    auto d = jet::Database::Open(db);
    auto rs = d.OpenRecordset("SELECT * FROM tCurrencies ORDER BY Currency");
    std::vector<Currency> out;
    // A null field becomes "<null>", so a null and an empty string never compare equal.
    auto text = [](const Variant& v) { return v.isNull() ? std::string("<null>") : v.toString(); };
    for (; !rs.Eof(); rs.MoveNext())
        out.push_back({text(rs.Field("Currency")), text(rs.Field("Desc")), text(rs.Field("WizSign")),
                       text(rs.Field("Sign"))});
    return out;
}

}  // namespace

TEST_F(CompanyListsTest, CurrencyImportAddsAndUpdatesAndKeepsLocalValuesTheCompanyLacks) {
    const std::string db = mainDatabaseCopy(home_.dir());
    {
        auto d = jet::Database::Open(db);
        // Only a lower-case "chf" row stays, which checks matching regardless of case and the
        // keeping of a sign the company does not change.
        d.Execute("DELETE FROM tCurrencies");
        d.Execute(
            "INSERT INTO tCurrencies (Currency, \"Desc\", WizSign, Sign) VALUES ('chf', 'Franc', 'Fr', "
            "'CHF')");
    }
    RecordingProgress progress;
    ImportCurrencies(companyConnString(demoCompanyFile()), db, progress);
    // "chf" keeps its own code and its sign "CHF", but takes the company's name and WizSign. ILS,
    // deleted above, is added again with the company's values.
    const std::vector<Currency> expected = {
        {"chf", "פרנק שוויצרי", "פרנקים", "CHF"},  // found whatever the case; its sign kept
        {"EUR", "אירו", "אירו", "€"},
        {"GBP", "לירה שטרלינג", "לירות", "£"},
        {"ILS", "שקל חדש", "שקלים", "₪"},
        {"JPY", "ין יפני", "ין", "¥"},
        {"USD", "דולר ארה\"ב", "דולרים", "$"},
    };
    EXPECT_EQ(currencies(db), expected);
    ASSERT_FALSE(progress.fractions.empty());
    // The final fraction is 0, which resets the progress bar when the import ends.
    EXPECT_EQ(progress.fractions.back(), 0.0);

    // The separator rows and the "?" code stay out; a second run changes nothing.
    CompanyFile company(
        home_.dir(), "currencies.db",
        "CREATE TABLE OCRN (CurrCode nvarchar(3), CurrName nvarchar(20), ChkName nvarchar(20),"
        " DocCurrCod nvarchar(3));"
        "INSERT INTO OCRN VALUES ('?', 'Unknown', NULL, NULL), ('|', '|', NULL, NULL),"
        " ('X', '¦', NULL, NULL), ('EUR', NULL, '  ', NULL);");
    // The '?' code, the '|' and '¦' separator rows and a EUR row with a null name and a blank
    // ChkName all leave the table as it was.
    ImportCurrencies(companyConnString(company.path()), db, progress);
    EXPECT_EQ(currencies(db), expected);
    EXPECT_TRUE(ui_.messages().empty());
}

TEST_F(CompanyListsTest, CurrencyImportReportsAFailureWithTheCodeInTheTitle) {
    const std::string db = mainDatabaseCopy(home_.dir());
    CompanyFile company(
        home_.dir(), "long.db",
        "CREATE TABLE OCRN (CurrCode nvarchar(3), CurrName nvarchar(20), ChkName nvarchar(20),"
        " DocCurrCod nvarchar(3));"
        "INSERT INTO OCRN VALUES ('TOOLONG', 'x', NULL, NULL);");
    // With LangIndex 1 the title reads in English. TOOLONG does not fit the three-character
    // Currency field, so the import throws OperationError.
    shared().LangIndex = 1;
    RecordingProgress progress;
    try {
        ImportCurrencies(companyConnString(company.path()), db, progress);
        ADD_FAILURE() << "a currency too long for its field is not reported";
    } catch (const OperationError& e) {
        EXPECT_EQ(e.Title(), "Error : TOOLONG");
    }
}

// In the expected counts, tItems is emptied by clean alone, tAlterKeys by keys alone, and
// tAlterPrices only when clean and prices are both set. Message 42 is shown for clean and 43 for
// keys, in that order.
TEST_F(CompanyListsTest, CleanUpEmptiesWhatTheOptionsAsk) {
    struct {
        int clean, prices, keys;
        long items, alterPrices, alterKeys;
    } rows[] = {
        {1, 1, 1, 0, 0, 0},
        {1, 0, 0, 0, 1, 1},
        {0, 1, 0, 1, 1, 1},
        {0, 0, 1, 1, 1, 0},
    };
    const auto path = home_.dir() / "items.vdb";
    for (const auto& r : rows) {
        // Every row starts from a new file holding one A1 row in each of the three tables.
        std::filesystem::remove(path);
        {
            auto d = jet::Database::Create(path);
            for (const char* t : {"tItems", "tAlterPrices", "tAlterKeys"}) {
                d.CreateTable({t, {jet::FieldDef::Text("ItemKey", 20)}, {}});
                d.Execute(std::string("INSERT INTO ") + t + " (ItemKey) VALUES ('A1')");
            }
        }
        ItemImportOptions options;
        options.cleanItems = r.clean;
        options.importAlterPrices = r.prices;
        options.cleanAlterKeys = r.keys;
        RecordingProgress progress;
        CleanLocalTables(options, path.string(), progress);
        std::vector<std::string> shown;
        if (r.clean) shown.push_back(LangText(42));
        if (r.keys) shown.push_back(LangText(43));
        EXPECT_EQ(progress.messages, shown);
        auto d = jet::Database::Open(path);
        auto count = [&](const char* t) {
            return d.OpenRecordset(std::string("SELECT * FROM ") + t).RecordCount();
        };
        EXPECT_EQ(count("tItems"), r.items);
        EXPECT_EQ(count("tAlterPrices"), r.alterPrices);
        EXPECT_EQ(count("tAlterKeys"), r.alterKeys);
    }
}

namespace {

class LogonTest : public CompanyTest {
protected:
    // ShowLogonForm fills logon_ through the reference, and it records the form and its modal flag
    // in ui_.
    frmLogon& open(bool modal) {
        ShowLogonForm(logon_, modal);
        return *logon_;
    }
    forms::Control control(const char* name) { return forms::Form(logon_.get()).control(name); }
    std::unique_ptr<frmLogon> logon_;
};

}  // namespace

// useCompany supplies UID "manager" and database "SBODemo", as the expectations show. The
// six-character password is displayed as six asterisks.
TEST_F(LogonTest, OpensWithTheValuesInUseAndAMaskedPassword) {
    useCompany("srv");
    shared().ConnPWD = "secret";
    open(true);
    EXPECT_EQ(control("txtConnServer").text(), "srv");
    EXPECT_EQ(control("txtConnUID").text(), "manager");
    EXPECT_EQ(control("txtConnPWD").text(), "secret");
    EXPECT_EQ(control("txtConnDatabase").text(), "SBODemo");
    EXPECT_EQ(logon_->findChild<QLineEdit*>("txtConnPWD")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(logon_->findChild<QLineEdit*>("txtConnPWD")->displayText(), "******");
    ASSERT_EQ(ui_.shownForms().size(), 1u);
    EXPECT_TRUE(ui_.shownForms()[0].modal);
}

TEST_F(LogonTest, WrongPasswordShowsTheServersMessageAndKeepsTheFormOpen) {
    // RefusingServer rejects the login with its own text and records the password it received.
    adotest::RefusingServer server;
    shared().LangIndex = 1;
    useCompany("127.0.0.1," + std::to_string(server.port()));
    shared().ConnUID = "sa";
    open(false);
    control("txtConnPWD").setText("wrong");
    ui_.queueAnswer(forms::MsgAnswer::OK);
    logon_->CmdCheck_Click();
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_NE(ui_.messages()[0].text.find("Login failed for user 'sa'."), std::string::npos);
    EXPECT_EQ(ui_.messages()[0].title, "Error");
    EXPECT_EQ(control("LblMsg").caption(), "Test is unsuccessfull");
    EXPECT_EQ(server.lastPassword(), "wrong");

    // OK after a failed test shows a box and keeps the form loaded, and nothing is saved.
    ui_.queueAnswer(forms::MsgAnswer::OK);
    logon_->cmdOK_Click();
    EXPECT_TRUE(logon_->IsLoaded());
    EXPECT_EQ(GetSetting("Orvilab", "Params", "ConnPWD", "<none>"), "<none>");
}

TEST_F(LogonTest, EveryFailedTestShowsTheDriversTextThenTheFailedText) {
    struct {
        const char* why;
        std::string server;
        std::string driver;
        std::string text;
    } rows[] = {
        {"closed port", "127.0.0.1," + std::to_string(adotest::closedPort()), "", "[FreeTDS]"},
        {"no such file", (home_.dir() / "missing.db").string(), "", "does not exist"},
        {"driver not installed", "srv", "NoSuchOdbcDriver", "NoSuchOdbcDriver"},
    };
    shared().LangIndex = 1;
    useCompany("srv");
    open(false);
    for (const auto& r : rows) {
        // The OdbcDriver setting is written before each click, so every test reads it afresh.
        SaveSetting("Orvilab", "Params", "OdbcDriver", r.driver);
        control("txtConnServer").setText(r.server);
        ui_.queueAnswer(forms::MsgAnswer::OK);
        // Counting from before the click checks that exactly one box is added per failed test.
        const size_t before = ui_.messages().size();
        logon_->CmdCheck_Click();
        ASSERT_EQ(ui_.messages().size(), before + 1) << r.why;
        EXPECT_NE(ui_.messages().back().text.find(r.text), std::string::npos)
            << r.why << ": " << ui_.messages().back().text;
        EXPECT_EQ(ui_.messages().back().icon, forms::MsgIcon::Critical);
        EXPECT_EQ(control("LblMsg").caption(), "Test is unsuccessfull") << r.why;
    }
}

TEST_F(LogonTest, OkWithGoodValuesSavesAllFourAndCancelSavesNothing) {
    useCompany("srv");
    open(true);
    control("txtConnServer").setText(demoCompanyFile());
    logon_->CmdCheck_Click();
    // Cancel after a successful test still saves nothing, and it leaves the shared server as it
    // was.
    EXPECT_EQ(control("LblMsg").caption(), LangText(2));
    logon_->cmdCancel_Click();
    EXPECT_FALSE(logon_->IsLoaded());
    EXPECT_EQ(GetSetting("Orvilab", "Params", "ConnServer", "<none>"), "<none>");
    EXPECT_EQ(shared().ConnServer, "srv");

    open(true);  // loaded anew from the shared values
    EXPECT_EQ(control("txtConnServer").text(), "srv");
    control("txtConnServer").setText(demoCompanyFile());
    control("txtConnPWD").setText("p;w");
    // OK with good values shows one Information notice, unloads the form, and stores all four
    // values in both shared() and the settings.
    ui_.queueAnswer(forms::MsgAnswer::OK);
    logon_->cmdOK_Click();
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(ui_.messages()[0].title, "Notice");
    EXPECT_EQ(ui_.messages()[0].text, LangText(86));
    EXPECT_EQ(ui_.messages()[0].icon, forms::MsgIcon::Information);
    EXPECT_FALSE(logon_->IsLoaded());
    EXPECT_EQ(shared().ConnServer, demoCompanyFile());
    EXPECT_EQ(GetSetting("Orvilab", "Params", "ConnServer", ""), demoCompanyFile());
    EXPECT_EQ(GetSetting("Orvilab", "Params", "ConnUID", ""), "manager");
    EXPECT_EQ(GetSetting("Orvilab", "Params", "ConnPWD", ""), "p;w");
    EXPECT_EQ(GetSetting("Orvilab", "Params", "ConnDataBase", ""), "SBODemo");
}

TEST_F(LogonTest, EscapeClosesLikeCancelAndTheNextOpeningShowsTheValuesInUse) {
    useCompany("srv");
    open(false);
    control("txtConnServer").setText("typed, never saved");
    // Escape sent to a text box closes the whole form. The typed server is dropped, and the next
    // opening shows the shared value.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(logon_->findChild<QLineEdit*>("txtConnServer"), &escape);
    EXPECT_FALSE(logon_->isVisible());
    EXPECT_FALSE(logon_->IsLoaded());
    open(false);
    EXPECT_EQ(control("txtConnServer").text(), "srv");
    EXPECT_EQ(GetSetting("Orvilab", "Params", "ConnServer", "<none>"), "<none>");
    logon_->hide();
}

TEST_F(LogonTest, EnglishCaptionsAndMirroredLayout) {
    shared().LangIndex = 1;
    open(true);
    EXPECT_EQ(forms::Form(logon_.get()).self().caption(), "Connection to Sap Business One");
    // Index 2 picks one label from the lblStep3 control array.
    EXPECT_EQ(forms::Form(logon_.get()).control("lblStep3", 2).caption(), "Server:");
    EXPECT_EQ(control("CmdCheck").caption(), "Test");
    EXPECT_EQ(control("LblMsg").caption(), "Please test connection after any change");
    // Labels now stand to the left of their boxes.
    EXPECT_LT(forms::Form(logon_.get()).control("lblStep3", 2).left(), control("txtConnServer").left());
}

TEST_F(LogonTest, StartUpOpensTheFormModelessWhenTheTestFailsAndConnectFindsItOpen) {
    CardControls card;
    const auto designed = card.entries("cmbPriceField");
    // The default database name: the company is not contacted at all.
    card.card().InitCard();
    // A null logon form shows that no test ran and no form was opened.
    EXPECT_FALSE(card.card().LogonForm());
    EXPECT_EQ(shared().ConnDataBase, "cptfwc67");

    // A missing file fails the start-up test. The form opens modeless and silently, and the combos
    // keep their design items.
    SaveSetting("Orvilab", "Params", "ConnServer", (home_.dir() / "missing.db").string());
    SaveSetting("Orvilab", "Params", "ConnDataBase", "SBODemo");
    card.card().InitCard();
    auto& logon = card.card().LogonForm();
    ASSERT_TRUE(logon);
    ASSERT_EQ(ui_.shownForms().size(), 1u);
    EXPECT_FALSE(ui_.shownForms()[0].modal);
    EXPECT_TRUE(ui_.messages().empty());  // the test itself is silent
    EXPECT_EQ(card.entries("cmbPriceField"), designed);
    EXPECT_EQ(forms::Form(logon.get()).control("txtConnDatabase").text(), "SBODemo");

    // The connect command while the form is open: the same form, no crash;
    // the card's controls still answer.
    frmLogon* first = logon.get();
    logon->show();
    // Connect clicked while the form is open returns the same form and shows it again, so two
    // shows are recorded.
    qobject_cast<QAbstractButton*>(card.control("CmdConnect").widget())->click();
    EXPECT_EQ(card.card().LogonForm().get(), first);
    EXPECT_EQ(ui_.shownForms().size(), 2u);
    // The same through the real dialogs: the open form is raised, nothing waits.
    forms::InstallUi(nullptr);
    CmdConnect_Click(card.card());
    forms::InstallUi(&ui_);
    EXPECT_EQ(card.card().LogonForm().get(), first);
    EXPECT_TRUE(first->isVisible());
    card.control("cmbPriceField").addItem("still usable");
    logon->hide();
}

TEST_F(LogonTest, StartUpFillsTheCompanyListsWhenTheTestSucceeds) {
    CardControls card;
    SaveSetting("Orvilab", "Params", "ConnServer", demoCompanyFile());
    SaveSetting("Orvilab", "Params", "ConnUID", "manager");
    SaveSetting("Orvilab", "Params", "ConnDataBase", "SBODemo");
    card.card().InitCard();
    EXPECT_FALSE(card.card().LogonForm());
    EXPECT_EQ(card.entries("cmbPriceField").size(), 6u);
    EXPECT_EQ(card.entries("cmbPriceField2"), card.entries("cmbPriceField"));
    EXPECT_EQ(card.entries("cmbPriceField3"), card.entries("cmbPriceField"));
    EXPECT_EQ(card.entries("cmbItmQGrp").size(), 64u);
    EXPECT_EQ(card.entries("cmbCopyByItmGrp"), card.entries("cmbItmQGrp"));
    EXPECT_EQ(shared().MaxPriceListNum, 6);
}

namespace {

// Fires every 50 ms and keeps the longest time between two firings (from
// the start on), the measure of how long the GUI thread was held.
// A loop that blocks for the whole wait shows one gap as long as the wait
// (ten seconds here); a loop that answers shows gaps of a timer tick, stretched
// only by how busy the machine is. Two seconds tells them apart with room for a
// loaded machine running tests side by side.
constexpr qint64 kLongestAnsweringGapMs = 2000;

// Because the timer only fires while the event loop runs, a blocking call shows up as one long
// gap. onFire runs on each tick, letting a test sample state or click something during a wait.
// last_ starts at 0, so the first gap counts from construction.
class TimerGaps {
public:
    explicit TimerGaps(std::function<void()> onFire = {}) : onFire_(std::move(onFire)) {
        clock_.start();
        timer_.setInterval(50);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const qint64 now = clock_.elapsed();
            longest_ = std::max(longest_, now - last_);
            last_ = now;
            ++fired_;
            if (onFire_) onFire_();
        });
        timer_.start();
    }
    // The longest gap, counting the time since the last firing.
    qint64 longest() const { return std::max(longest_, clock_.elapsed() - last_); }
    int fired() const { return fired_; }
    qint64 elapsed() const { return clock_.elapsed(); }

private:
    std::function<void()> onFire_;
    QElapsedTimer clock_;
    QTimer timer_;
    qint64 last_ = 0, longest_ = 0;
    int fired_ = 0;
};

// A copy of the demo company that another process holds locked (an open
// write transaction) until the guard goes.
class LockedCompanyFile {
public:
    // The child opens the copy, takes an exclusive transaction, writes '1' or '0' to the pipe and
    // then pauses until it is killed. The parent throws unless it reads '1', so no test runs
    // against a file that is not locked.
    explicit LockedCompanyFile(const std::filesystem::path& path) : path_(path) {
        std::filesystem::copy_file(demoCompanyFile(), path,
                                   std::filesystem::copy_options::overwrite_existing);
        int ready[2];
        if (::pipe(ready) != 0) throw std::runtime_error("pipe");
        child_ = ::fork();
        if (child_ == 0) {
            sqlite3* db = nullptr;
            sqlite3_open(path.c_str(), &db);
            const bool locked = sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
            const char state = locked ? '1' : '0';
            // _exit ends the child without running the parent's destructors or exit handlers.
            if (::write(ready[1], &state, 1) != 1) _exit(1);
            for (;;) ::pause();
        }
        ::close(ready[1]);
        char state = '0';
        if (::read(ready[0], &state, 1) != 1 || state != '1') throw std::runtime_error("lock not taken");
        ::close(ready[0]);
    }
    // SIGKILL ends the paused child, and waitpid reaps it before the file is removed.
    ~LockedCompanyFile() {
        ::kill(child_, SIGKILL);
        ::waitpid(child_, nullptr, 0);
        std::filesystem::remove(path_);
    }
    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
    pid_t child_ = -1;
};

}  // namespace

TEST_F(LogonTest, StartUpKeepsTheCardAnsweringWhileTheCompanyDoesNot) {
    adotest::SilentServer silent;
    LockedCompanyFile locked(home_.dir() / "locked.db");
    const struct {
        const char* why;
        std::string server;
    } rows[] = {
        {"a company file locked by another process", locked.path()},
        {"a server that accepts and stays silent", "127.0.0.1," + std::to_string(silent.port())},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.why);
        SaveSetting("Orvilab", "Params", "ConnServer", r.server);
        SaveSetting("Orvilab", "Params", "ConnUID", "sa");
        SaveSetting("Orvilab", "Params", "ConnDataBase", "SBODemo");
        CardControls card;
        bool waitCursorSeen = false, cardShown = false;
        TimerGaps gaps([&] {
            waitCursorSeen = waitCursorSeen || ui_.waitCursorOn();
            cardShown = cardShown || card.card().isVisible();
        });
        card.card().InitCard();
        // An elapsed time above twice the limit proves a real wait happened, so the gap check
        // below is meaningful.
        EXPECT_GT(gaps.elapsed(), 2 * kLongestAnsweringGapMs);
        EXPECT_LT(gaps.longest(), kLongestAnsweringGapMs)
            << "the card's events waited " << gaps.longest() << " ms of " << gaps.elapsed();
        // The wait cursor was on during the wait, the card was already visible, and the cursor is
        // off afterwards.
        EXPECT_TRUE(waitCursorSeen);
        EXPECT_TRUE(cardShown);
        EXPECT_FALSE(ui_.waitCursorOn());
        // The failed test opens the logon form without a word, as before.
        ASSERT_TRUE(card.card().LogonForm());
        EXPECT_FALSE(ui_.shownForms().back().modal);
        EXPECT_TRUE(ui_.messages().empty());
        card.card().LogonForm()->hide();
    }
}

TEST_F(LogonTest, StopEndsTheStartUpWaitAndTheLogonFormOpens) {
    auto silent = std::make_unique<adotest::SilentServer>();
    SaveSetting("Orvilab", "Params", "ConnServer", "127.0.0.1," + std::to_string(silent->port()));
    SaveSetting("Orvilab", "Params", "ConnDataBase", "SBODemo");
    CardControls card;
    // The Stop click 300 ms in must cut short the ten-second wait.
    QTimer::singleShot(300,
                       [&] { qobject_cast<QAbstractButton*>(card.control("cmdStop").widget())->click(); });
    QElapsedTimer clock;
    clock.start();
    card.card().InitCard();
    EXPECT_LT(clock.elapsed(), 5000);  // the wait would last ten seconds
    ASSERT_TRUE(card.card().LogonForm());
    // The stop request is cleared once the wait ends.
    EXPECT_FALSE(card.card().Progress().StopRequested());  // the next operation starts afresh
    card.card().LogonForm()->hide();
    silent.reset();  // the test left behind ends at once
}

TEST_F(LogonTest, ClosingTheCardEndsTheStartUpWaitWithoutTheLogonForm) {
    auto silent = std::make_unique<adotest::SilentServer>();
    SaveSetting("Orvilab", "Params", "ConnServer", "127.0.0.1," + std::to_string(silent->port()));
    SaveSetting("Orvilab", "Params", "ConnDataBase", "SBODemo");
    CardControls card;
    // Closing the card window 300 ms in ends the wait, and no logon form or message follows.
    QTimer::singleShot(300, [&] { card.card().window()->close(); });
    QElapsedTimer clock;
    clock.start();
    card.card().InitCard();
    EXPECT_LT(clock.elapsed(), 5000);  // the wait would last ten seconds
    // Nothing more is shown: the program ends as the close asked.
    EXPECT_FALSE(card.card().LogonForm());
    EXPECT_TRUE(ui_.messages().empty());
    EXPECT_FALSE(ui_.waitCursorOn());
    // The quit meant for the program's main loop is not left for the next test.
    QCoreApplication::removePostedEvents(qApp, QEvent::MetaCall);
    silent.reset();
}

TEST_F(LogonTest, TheLogonFormsTestKeepsItAnswering) {
    adotest::SilentServer silent;
    shared().LangIndex = 1;
    useCompany("127.0.0.1," + std::to_string(silent.port()));
    shared().ConnUID = "sa";
    open(false);
    ui_.queueAnswer(forms::MsgAnswer::OK);
    int fired = 0;
    // On the third tick a second Test click comes while the first is still waiting. Only one box
    // results, so that click is ignored.
    TimerGaps gaps([&] {
        // A second Test while the first runs is not taken.
        if (++fired == 3) logon_->CmdCheck_Click();
    });
    logon_->CmdCheck_Click();
    EXPECT_LT(gaps.longest(), kLongestAnsweringGapMs) << "the form's events waited " << gaps.longest() << " ms of "
                                   << gaps.elapsed();
    // The test's wait for the silent server lasts over four seconds, yet no gap reaches two.
    EXPECT_GT(gaps.elapsed(), 2 * kLongestAnsweringGapMs);  // the test did wait for the server
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(ui_.messages()[0].title, "Error");
    EXPECT_EQ(control("LblMsg").caption(), "Test is unsuccessfull");
    logon_->hide();
}
