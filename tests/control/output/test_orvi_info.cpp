// The local information pages over the databases the imports filled from the
// demo company: golden pages in both languages and both list modes, the edge
// cases as one table, the page window's calls, failures, the class by its
// program identifier and the card's list command.
#include <sqlite3.h>

#include "control/card/DocCommands.h"
#include "control/card/MainCard.h"
#include "control/card/MainCardObject.h"
#include "control/card/SelectCommands.h"
#include "control/data/LangText.h"
#include "control/output/PageWriter.h"
#include "control/select/frmSelectItem.h"
#include "tests/control/output/OrviInfoFixture.h"
#include "tests/support/QtApplication.h"

using namespace orvi;
using namespace orvi::test;
namespace fs = std::filesystem;

namespace {

// The lines from a page's head to its title row: what an unknown item leaves.
constexpr size_t kHeadLines = 19;

}  // namespace

// Builds each page into a file of the fixture's page folder through a fresh OrviInfo and reads it
// back as lines, so tests compare whole lines against goldens or count them.
class OrviPagesTest : public OrviInfoTest {
protected:
    // The account and excluded-price-list options default to empty; the page is always written to
    // item.htm over the fixture's temporary document database.
    std::vector<std::string> ItemPage(const OrviPageWords& words, const std::string& key,
                                      const std::string& account = "", const std::string& excludePL = "") {
        OrviInfo(words).CreateItemHTML(page("item.htm"), key, tempDoc(), account, excludePL);
        return Lines(page("item.htm"));
    }
    // onlySelected chooses between the list of lines ticked for printing and the list of every
    // line with its Yes/No flags.
    std::vector<std::string> DocPage(const OrviPageWords& words, bool onlySelected) {
        OrviInfo(words).CreateSelectDocHTML(page("docs.htm"), tempDoc(), onlySelected);
        return Lines(page("docs.htm"));
    }
    // Keeps the first two delivery notes, the first with its first line and
    // the second with all lines ticked for printing, as the selection form
    // leaves them (Yes/No columns hold -1 for Yes).
    void TwoDocuments() {
        // Lines are deleted before their headers. The CASE ticks only LineNum 0 of document 1, so
        // later counts can rely on lines1 - 1 unticked lines there.
        SqlExec(
            tempDoc(),
            "DELETE FROM tTempDocLines WHERE HeadNumber > 2; DELETE FROM tTempDocHeaders WHERE Number > 2;"
            "UPDATE tTempDocHeaders SET Include = -1;"
            "UPDATE tTempDocLines SET Include = CASE WHEN HeadNumber = 2 OR LineNum = 0 THEN -1 ELSE 0 END;");
    }
    // Only CIP01 gets a definition, so other account keys such as C0001 fall into the
    // no-definition case.
    void AccountDefinition() {
        SqlExec(
            items(),
            "INSERT INTO tAccountDef (AccountKey, PriceList, LabelName) VALUES ('CIP01', 3, 'big<1>.lab')");
    }
};

// Covers both languages and both list modes: Hebrew with an account and selected lines only,
// English with no account and every line.
TEST_F(OrviPagesTest, GoldenPages) {
    AccountDefinition();
    EXPECT_EQ(ItemPage(Hebrew(), "IP'01", "CIP01"), Golden("orvi_item_hebrew.htm"));
    EXPECT_EQ(ItemPage(English(), "IP'01"), Golden("orvi_item_english.htm"));
    TwoDocuments();
    EXPECT_EQ(DocPage(Hebrew(), true), Golden("orvi_docs_selected_hebrew.htm"));
    EXPECT_EQ(DocPage(English(), false), Golden("orvi_docs_all_english.htm"));
}

// Each option pairs with the SQL filter its expected rows are read with. Lowercase "all", an empty
// "Only:" and "1;DROP" use "1", so they must show every list, as the empty option does.
TEST_F(OrviPagesTest, ExcludedPriceLists) {
    // The local price lists of A00001, as the import wrote them, under the
    // filter each option stands for.
    const struct {
        const char* option;
        const char* where;
    } cases[] = {
        {"", "1"},
        {"All", "0"},
        {"Only:1,3", "PriceList IN (1, 3)"},
        {"2,5", "PriceList NOT IN (2, 5)"},
        {"all", "1"},
        {"Only:", "1"},
        {"1;DROP", "1"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> expected;
        // The expected cells come from the database itself, so the test holds whatever prices the
        // import wrote, one "    <td>PriceList</td>" line per non-Null price.
        for (const auto& row :
             SqlRows(items(), std::string("SELECT PriceList FROM tPriceList WHERE ItemKey = 'A00001' "
                                          "AND Price IS NOT NULL AND ") +
                                  c.where + " ORDER BY PriceList"))
            expected.push_back("    <td>" + row[0] + "</td>");
        const auto lines = ItemPage(Hebrew(), "A00001", "", c.option);
        EXPECT_EQ(FirstCellsUnder(lines, "  <tr><td colspan=3 class=GCap align=right>מחירון</td></tr>"),
                  expected)
            << c.option;
        // Even when no list remains, as with "All", the page must still be finished.
        EXPECT_EQ(lines.back(), "</HTML>") << c.option;
    }
    // After every option has run, the table still holds its six rows for A00001, so none of the
    // options changed the data.
    EXPECT_EQ(SqlCount(items(), "SELECT * FROM tPriceList WHERE ItemKey = 'A00001'"), 6);
}

TEST_F(OrviPagesTest, EdgeCases) {
    AccountDefinition();
    const auto next = [](const std::vector<std::string>& lines, const std::string& line) {
        // The last such line: the general block opens with one as well.
        const auto it = std::find(lines.rbegin(), lines.rend(), line);
        // On a reverse iterator, it - 1 steps toward the end of the page. For lines {a, b, a, c},
        // next(lines, "a") finds the second a and returns c.
        return it == lines.rend() || it == lines.rbegin() ? std::string("<none>") : *(it - 1);
    };
    // No price rows: the cell is still closed.
    SqlExec(items(), "DELETE FROM tPriceList WHERE ItemKey = 'IP''01'");
    auto lines = ItemPage(Hebrew(), "IP'01");
    const auto price = std::find(lines.begin(), lines.end(), "<tr valign='top'><td width='50%' colspan=1>");
    ASSERT_NE(price, lines.end());
    // With no price rows, the cell opened for prices is closed on the very next line.
    EXPECT_EQ(*(price + 1), "</td>");
    // An empty account key, and one without a definition: the row opened and closed.
    EXPECT_EQ(next(lines, "<tr valign='top'><td colspan=2>"), "</td></tr>");
    lines = ItemPage(Hebrew(), "IP'01", "C0001");
    EXPECT_EQ(next(lines, "<tr valign='top'><td colspan=2>"), "</td></tr>");
    // A Null price and currency.
    SqlExec(items(), "UPDATE tItems SET Price = NULL, Coin = NULL WHERE ItemKey = 'IP''01'");
    // The two &nbsp; stand in for the Null price and the Null currency.
    EXPECT_TRUE(Has(ItemPage(Hebrew(), "IP'01"), "     <td>&nbsp; &nbsp;</td>"));
    // An unknown item: the head and the title row only.
    lines = ItemPage(English(), "NO'SUCH");
    // The page stops after the head and the English title row, which is left-aligned.
    ASSERT_EQ(lines.size(), kHeadLines);
    EXPECT_EQ(
        lines.back(),
        "<tr valign='top'><td class=Title1 align='left' colspan=2>Item data card - Varnok Tellary</td></tr>");
}

TEST_F(OrviPagesTest, DocumentListCases) {
    TwoDocuments();
    const auto rows = [](const std::vector<std::string>& lines) {
        // Each printed document line starts one such row, so the count is the number of lines
        // shown.
        return std::count(lines.begin(), lines.end(), "  <tr align='right'>");
    };
    const long lines1 = SqlCount(tempDoc(), "SELECT * FROM tTempDocLines WHERE HeadNumber = 1");
    const long lines2 = SqlCount(tempDoc(), "SELECT * FROM tTempDocLines WHERE HeadNumber = 2");
    // Both documents need more than one line, so the split between ticked and unticked lines is
    // visible in the counts.
    ASSERT_GT(lines1, 1);
    ASSERT_GT(lines2, 1);

    // Selected only: the ticked lines, 9 columns; every line: 11 with the flags.
    auto selected = DocPage(Hebrew(), true);
    // One row for document 1's single ticked line plus every line of document 2.
    EXPECT_EQ(rows(selected), 1 + lines2);
    // One filler per row of document 2 after its first; document 1's single row adds none.
    EXPECT_EQ(std::count(selected.begin(), selected.end(), "    <td colspan=5>&nbsp;</td>"), lines2 - 1);
    auto all = DocPage(Hebrew(), false);
    EXPECT_EQ(rows(all), lines1 + lines2);
    EXPECT_EQ(std::count(all.begin(), all.end(), "   <td>כן</td>"), 2 + 1 + lines2);
    EXPECT_EQ(std::count(all.begin(), all.end(), "   <td>לא</td>"), lines1 - 1);
    const auto english = DocPage(English(), false);
    EXPECT_EQ(std::count(english.begin(), english.end(), "   <td>Yes</td>"), 2 + 1 + lines2);
    EXPECT_EQ(std::count(english.begin(), english.end(), "   <td>No</td>"), lines1 - 1);

    // Two documents of different kinds with the same number, the first
    // numbered 0, and a Null date: each shows its own cells.
    SqlExec(tempDoc(),
            "UPDATE tTempDocHeaders SET Number = 0, DocDate = NULL WHERE Number = 1;"
            "UPDATE tTempDocLines SET HeadNumber = 0 WHERE HeadNumber = 1;"
            "UPDATE tTempDocHeaders SET Number = 0, WizFileID = 2, DocType = 2 WHERE Number = 2;"
            "UPDATE tTempDocLines SET HeadNumber = 0, WizFileID = 2 WHERE HeadNumber = 2;");
    // The expected kind name is read from the main database rather than written out.
    const std::string order =
        SqlRows(path(MainDBFileName), "SELECT DocDesc FROM tDocTypes WHERE DocType = 2").at(0).at(0);
    all = DocPage(Hebrew(), false);
    // One filler per line after each document's first, so each document still starts its own row
    // despite the shared number 0.
    EXPECT_EQ(std::count(all.begin(), all.end(), "    <td colspan=6>&nbsp;</td>"), lines1 + lines2 - 2);
    EXPECT_TRUE(Has(all, "    <td>" + order + "</td>"));
    EXPECT_TRUE(Has(all, "    <td></td>"));

    // Nothing included: the head and footer only.
    SqlExec(tempDoc(), "UPDATE tTempDocLines SET Include = 0");
    selected = DocPage(Hebrew(), true);
    EXPECT_EQ(rows(selected), 0);
    EXPECT_FALSE(Contains(selected, "<table"));
    EXPECT_EQ(selected.size(), 20u);
    EXPECT_EQ(selected[selected.size() - 3],
              "<p class=Varnok align='center'>Varnok Information Systems LTD</p>");
}

TEST_F(OrviPagesTest, WaitPageStaysRightToLeft) {
    TwoDocuments();
    // The wait page keeps right-to-left direction and centred cells even when English words are
    // passed; only its text is English.
    OrviInfo(English()).OpenSelectDocHTML(tempDoc(), true);
    const auto wait = Lines(page("orvicrd0.htm"));
    EXPECT_TRUE(Has(wait,
                    "  BODY {direction:rtl; background:#FFFFFF ;margin-top:10; margin-left:10; "
                    "margin-right:10; vertical-align:top;}"));
    EXPECT_TRUE(Has(wait, "  TD {font-size : 9pt; color: black; font-family: arial; text-align: center}"));
    EXPECT_TRUE(Has(wait, "<td width='100%' class=Title1>Collecting data. Please wait...</td>"));
    EXPECT_EQ(wait.size(), 22u);
}

TEST_F(OrviPagesTest, PageWindowCalls) {
    TwoDocuments();
    const std::vector<std::string> properties = {"FullScreen=False", "MenuBar=True", "AddressBar=False",
                                                 "Visible=True"};
    // Every Open call first navigates to the wait page, then sets the four window properties, then
    // navigates to the finished page.
    const auto expected = [&](const std::string& finished) {
        std::vector<std::string> log = {"Navigate " + page("orvicrd0.htm").string()};
        log.insert(log.end(), properties.begin(), properties.end());
        log.push_back("Navigate " + page(finished).string());
        return log;
    };
    // The shared ExcludePL applies, whatever the caller passes.
    shared().ExcludePL = "All";
    // The padded key is trimmed before lookup, as the bold cell checked below shows.
    OrviInfo(Hebrew()).OpenItemHTML(" IP'01  ", tempDoc(), "", "");
    EXPECT_EQ(windows.log, expected("orvicrd2.htm"));
    const auto item = Lines(page("orvicrd2.htm"));
    EXPECT_TRUE(Has(item, "     <td><b>IP'01</b></td>"));
    EXPECT_FALSE(Contains(item, "מחירון</td></tr>"));
    windows.log.clear();
    OrviInfo(Hebrew()).OpenSelectDocHTML(tempDoc(), true);
    EXPECT_EQ(windows.log, expected("orvicrd8.htm"));
    // Each Open call creates its own window, two in all.
    EXPECT_EQ(windows.created, 2);
    EXPECT_TRUE(ui_.messages().empty());
}

TEST_F(OrviPagesTest, FailuresLeaveTheWaitPage) {
    const std::string wait = page("orvicrd0.htm").string();
    // A missing database.
    ui_.queueAnswer(forms::MsgAnswer::OK);
    OrviInfo(English()).OpenSelectDocHTML((folder_.path() / "gone.tmp").string(), true);
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(ui_.messages()[0].title, "Error");
    EXPECT_EQ(ui_.messages()[0].icon, forms::MsgIcon::Critical);
    // The window was opened on the wait page before the failure, and no list file was written.
    EXPECT_EQ(windows.pages, std::vector<std::string>{wait});
    EXPECT_FALSE(fs::exists(page("orvicrd8.htm")));

    // A database another program holds locked.
    sqlite3* lock = nullptr;
    ASSERT_EQ(sqlite3_open(tempDoc().c_str(), &lock), SQLITE_OK);
    // Exclusive locking mode plus an open exclusive transaction keeps the file locked until the
    // ROLLBACK below.
    ASSERT_EQ(
        sqlite3_exec(lock, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
        SQLITE_OK);
    ui_.queueAnswer(forms::MsgAnswer::OK);
    OrviInfo(Hebrew()).OpenItemHTML("IP'01", tempDoc());
    // The lock is released right after the call, so the later steps can reach the database again.
    sqlite3_exec(lock, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(lock);
    ASSERT_EQ(ui_.messages().size(), 2u);
    EXPECT_EQ(ui_.messages()[1].title, "תקלה");
    // Each failing call still opens a window, which stays on the wait page.
    EXPECT_EQ(windows.pages, (std::vector<std::string>{wait, wait}));
    EXPECT_FALSE(fs::exists(page("orvicrd2.htm")));

    // A page file that cannot be written.
    fs::create_directories(page("orvicrd8.htm") / "x");
    ui_.queueAnswer(forms::MsgAnswer::OK);
    OrviInfo(Hebrew()).OpenSelectDocHTML(tempDoc(), true);
    ASSERT_EQ(ui_.messages().size(), 3u);
    EXPECT_EQ(windows.pages, (std::vector<std::string>{wait, wait, wait}));
}

TEST_F(OrviPagesTest, ByProgramIdentifier) {
    TwoDocuments();
    // The class is created from the registry by its program identifier, and its members are called
    // with Variant arguments.
    automation::Registry classes;
    RegisterClasses(classes);
    const auto info = classes.create("Orvilab.OrviInfo");
    const std::string file = (folder_.path() / "list.htm").string();
    const Variant args[] = {Variant(file), Variant(tempDoc()), Variant(false)};
    info->call("CreateSelectDocHTML", args);
    EXPECT_TRUE(Has(Lines(file), "   <td>כן</td>"));
    const Variant itemArgs[] = {Variant(file), Variant("IP'01"), Variant(tempDoc())};
    // The lowercase member name still reaches CreateItemHTML, which writes over the same file.
    info->call("createitemhtml", itemArgs);
    EXPECT_TRUE(Has(Lines(file), "     <td><b>IP'01</b></td>"));
    const Variant openArgs[] = {Variant(tempDoc()), Variant(true)};
    info->call("OpenSelectDocHTML", openArgs);
    EXPECT_EQ(windows.pages.back(), page("orvicrd8.htm").string());

    // Returns the VbError number a call raises, or 0 if it succeeds.
    const auto number = [&](const char* member, std::span<const Variant> a) {
        try {
            info->call(member, a);
        } catch (const VbError& e) {
            return e.number();
        }
        return 0;
    };
    const Variant one[] = {Variant(int16_t{1})};
    // Four failing calls, each checked for its own number: a wrong call of CreateHTMLStyle, one
    // argument short, one argument too many, and an unknown member.
    EXPECT_EQ(number("CreateHTMLStyle", one), 445);
    EXPECT_EQ(number("CreateSelectDocHTML", std::span<const Variant>(args, 2)), 449);
    const Variant tooMany[] = {Variant(file), Variant(tempDoc()), Variant(true), Variant(1)};
    EXPECT_EQ(number("CreateSelectDocHTML", tooMany), 450);
    EXPECT_EQ(number("NoSuchMember", {}), 438);
}

TEST_F(OrviPagesTest, TheCardsListCommand) {
    TwoDocuments();
    MainCard card;
    card.Controls().control("txtDBPath").setText(folder());
    // The row count of 1 plus document 2's lines shows the command lists selected lines only.
    cmdSelectList_Click(card);
    EXPECT_EQ(windows.pages,
              (std::vector<std::string>{page("orvicrd0.htm").string(), page("orvicrd8.htm").string()}));
    const auto list = Lines(page("orvicrd8.htm"));
    EXPECT_EQ(std::count(list.begin(), list.end(), "  <tr align='right'>"),
              1 + SqlCount(tempDoc(), "SELECT * FROM tTempDocLines WHERE HeadNumber = 2"));
    EXPECT_TRUE(ui_.messages().empty());
}

TEST_F(OrviPagesTest, TheItemSelectionOpensTheItemPages) {
    MainCard card;
    card.Controls().control("txtDBPath").setText(folder());
    // The shared connection fields point at the demo company, which the company item card needs.
    shared().DBPath = folder();
    shared().ConnServer = demo();
    shared().ConnUID = "manager";
    shared().ConnDataBase = "SBODemo";
    ShowItemSelection(card);
    auto* form = card.findChild<frmSelectItem*>();
    ASSERT_NE(form, nullptr);
    // The local page, then the company's item card.
    form->OpenItemPage("IP'01", false);
    form->OpenItemPage("IP'01", true);
    // The wait page appears once, before the local page; the company card opens without one.
    EXPECT_EQ(windows.pages,
              (std::vector<std::string>{page("orvicrd0.htm").string(), page("orvicrd2.htm").string(),
                                        page("orvicrd1.htm").string()}));
    EXPECT_TRUE(Has(Lines(page("orvicrd2.htm")), "     <td><b>IP'01</b></td>"));
    EXPECT_TRUE(Has(Lines(page("orvicrd1.htm")), "     <td><b>IP'01</b></td>"));
    EXPECT_TRUE(ui_.messages().empty());
}
