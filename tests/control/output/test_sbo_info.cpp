// The company information pages over the demo company through the real SQLite
// ODBC driver: golden pages, the edge cases as one table, the page window's
// calls, and failures (unreachable company, a query failing half-way, an
// unwritable page) that must show a box and never an earlier card.
#include <algorithm>

#include "control/output/PageWriter.h"
#include "control/output/SBOInfo.h"
#include "tests/control/output/InfoPagesFixture.h"

using namespace orvi;
using namespace orvi::test;
namespace fs = std::filesystem;

namespace {

// The head of a card up to its title row: what an unknown code leaves.
constexpr size_t kHeadLines = 19;

std::string Conn(const std::string& file) {
    return companyConnString(file);
}

// The lines of the values of one price-list query of the demo, as the page
// writes its rows ("    <td>name</td>").
std::vector<std::string> PriceNameCells(const std::string& file, const std::string& item,
                                        const std::string& where) {
    std::vector<std::string> cells;
    for (const auto& row : SqlRows(file,
                                   "SELECT N.ListName FROM ITM1 P JOIN OPLN N ON N.ListNum = P.PriceList "
                                   "WHERE P.Price IS NOT NULL AND P.ItemCode = '" +
                                       item + "' AND " + where + " ORDER BY P.PriceList"))
        cells.push_back("    <td>" + row[0] + "</td>");
    return cells;
}

}  // namespace

class SBOInfoTest : public InfoPagesTest {
protected:
    std::vector<std::string> ItemCard(const std::string& code, const std::string& excludePL = "",
                                      const std::string& company = demoCompanyFile()) {
        EXPECT_TRUE(SBOInfo().CreateItemHTML(page("card.htm"), code, Conn(company), 2, excludePL));
        return Lines(page("card.htm"));
    }
    std::vector<std::string> Card(const std::string& code, const std::string& company = demoCompanyFile()) {
        EXPECT_TRUE(SBOInfo().CreateCardHTML(page("card.htm"), code, Conn(company), 2));
        return Lines(page("card.htm"));
    }
    // The demo company reporting an older version (addresses kept in the card).
    std::string OlderCompany(const std::string& more = "") {
        return companyCopy("UPDATE CINF SET Version = 59000;" + more, "older.db");
    }
};

TEST_F(SBOInfoTest, GoldenPages) {
    EXPECT_EQ(ItemCard("IP'01"), Golden("sbo_item_card.htm"));
    EXPECT_EQ(Card("CIP01"), Golden("sbo_card_addresses_table.htm"));
    // Older version: the lead's street is Null, its mailing address is still shown.
    EXPECT_EQ(Card("LIP01", OlderCompany()), Golden("sbo_card_addresses_in_card.htm"));
    SBOInfo::CreateWaitHTML(page("wait.htm"));
    EXPECT_EQ(Lines(page("wait.htm")), Golden("sbo_wait.htm"));
}

TEST_F(SBOInfoTest, ExcludedPriceLists) {
    // Item A00001 has a price in each of the six lists; the expected names come
    // from the demo through sqlite with the filter each option stands for.
    const struct {
        const char* option;
        const char* where;
    } cases[] = {
        {"", "1"},
        {"All", "0"},
        {"Only:1,3", "P.PriceList IN (1, 3)"},
        {"2,5", "P.PriceList NOT IN (2, 5)"},
        // Not a list of whole numbers: never put into SQL, every list shown.
        {"all", "1"},
        {"Only:", "1"},
        {"1;DROP", "1"},
        {"1) OR (1=1", "1"},
    };
    for (const auto& c : cases) {
        const auto lines = ItemCard("A00001", c.option);
        const auto expected = PriceNameCells(demo(), "A00001", c.where);
        // The first cell of each row is the list's name.
        const std::string title = "  <tr><td colspan=3 class=GCap align=right>מחירונים</td></tr>";
        EXPECT_EQ(FirstCellsUnder(lines, title), expected) << c.option;
        EXPECT_EQ(Has(lines, title), !expected.empty()) << c.option;
        // The price cell is closed whether or not it holds a table.
        EXPECT_TRUE(Has(lines, "<td width='50%' colspan=1>")) << c.option;
        EXPECT_EQ(lines.back(), "</HTML>") << c.option;
    }
    ASSERT_EQ(PriceNameCells(demo(), "A00001", "1").size(), 6u);
}

TEST_F(SBOInfoTest, EdgeCases) {
    const std::string older = OlderCompany(
        "UPDATE OCRD SET CardType = 'X' WHERE CardCode = 'C0002';"
        "UPDATE OITM SET QryGroup2 = 'N' WHERE ItemCode = 'IP''01';"
        "INSERT INTO OITG VALUES (65, 'מחוץ לטווח'), (0, 'אפס');"
        "UPDATE OADP SET BitmapPath = '/srv/o''neil <pics>/';");
    const std::string noGroupRow = companyCopy("DELETE FROM OITG WHERE ItmsTypCod = 2;", "nogroup.db");
    const std::string markupGroup =
        companyCopy("UPDATE OITG SET ItmsGrpNam = 'כשר <מהדרין> & \"יותר\"' WHERE ItmsTypCod = 1;", "markup.db");
    const auto ship = [](const std::string& street) { return std::string("    <td>") + street + "</td>"; };
    // The demo's own values for the rows checked.
    const std::string c1Street =
        SqlRows(demo(), "SELECT Address FROM OCRD WHERE CardCode = 'C0001'").at(0).at(0);
    ASSERT_EQ(c1Street, SqlRows(demo(), "SELECT MailAddres FROM OCRD WHERE CardCode = 'C0001'").at(0).at(0));
    const auto c1Rows = SqlRows(demo(), "SELECT Address FROM CRD1 WHERE CardCode = 'C0001' ORDER BY rowid");
    ASSERT_EQ(c1Rows.size(), 2u);
    const auto tree = SqlRows(demo(),
                              "SELECT T.TreeType, I.Code FROM OITT T JOIN ITT1 I ON I.Father = T.Code "
                              "WHERE T.Code = 'A00292' ORDER BY I.ChildNum");
    ASSERT_EQ(tree.size(), 3u);
    ASSERT_EQ(tree[0][0], "S");
    const std::string picture =
        SqlRows(demo(), "SELECT PicturName FROM OITM WHERE ItemCode = 'A00001'").at(0).at(0);

    struct Case {
        const char* name;
        std::function<std::vector<std::string>()> page;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    };
    const std::vector<Case> cases = {
        {"item with an apostrophe: every query finds it",
         [&] { return ItemCard("IP'01"); },
         {"     <td><b>IP'01</b></td>", "    <td>מחירון בסיס</td>", "    <td>1,111.10</td>",
          "    <td>KIP-01</td>", "     <td>יבוא</td>"},
         {}},
        {"no property set: no properties table",
         [&] { return ItemCard("IP'01", "", older); },
         {"</HTML>"},
         {"     <td class=Cap>מאפיינים</td>"}},
        {"a set property without a group row is not named",
         [&] { return ItemCard("IP'01", "", noGroupRow); },
         {"     <td class=Cap>מאפיינים</td>", "     <td></td>"},
         {"     <td>יבוא</td>"}},
        {"group rows outside 1 to 64 are passed over",
         [&] { return ItemCard("A00003", "", older); },
         {"</HTML>"},
         {"מחוץ לטווח", "אפס"}},
        {"property names are escaped like every value",
         [&] { return ItemCard("A00003", "", markupGroup); },
         {"     <td>כשר &lt;מהדרין&gt; &amp; &quot;יותר&quot;, קירור</td>"},
         {}},
        {"three children of one tree type: the type once, then dots",
         [&] { return ItemCard("A00292"); },
         {"     <td>S</td>", "     <td>" + tree[2][1] + "</td>"},
         {}},
        {"no picture", [&] { return ItemCard("IP'01"); }, {"     <td dir=ltr>&nbsp;     </td>"}, {}},
        {"picture path with an apostrophe stays inside its attributes",
         [&] { return ItemCard("A00001", "", older); },
         {"     <td dir=ltr><img align='center' src='/srv/o&#39;neil &lt;pics&gt;/" + picture +
          "' alt='/srv/o&#39;neil &lt;pics&gt;/" + picture + "' title='/srv/o&#39;neil &lt;pics&gt;/" +
          picture + "'>     </td>"},
         {}},
        {"two address rows", [&] { return Card("C0001"); }, {ship(c1Rows[0][0]), ship(c1Rows[1][0])}, {}},
        {"no address rows: no address block",
         [&] { return Card("LIP01"); },
         {"     <td>ליד</td>"},
         {"כתובות"}},
        {"older layout, equal addresses: the ship-to row only",
         [&] { return Card("C0001", older); },
         {"    <td>כתובת למשלוח</td>", ship(c1Street)},
         {"    <td>כתובת לדואר</td>"}},
        {"unknown type: empty cell", [&] { return Card("C0002", older); }, {"     <td></td>"}, {}},
        {"no contacts: no contact block", [&] { return Card("LIP01"); }, {"</HTML>"}, {"אנשי קשר"}},
    };
    for (const Case& c : cases) {
        const auto lines = c.page();
        for (const auto& l : c.present) EXPECT_TRUE(Has(lines, l)) << c.name << ": missing " << l;
        for (const auto& l : c.absent) EXPECT_FALSE(Contains(lines, l)) << c.name << ": has " << l;
    }
    // Names of set properties only, joined by ", ", whatever rows OITG holds.
    ASSERT_EQ(
        SqlRows(demo(), "SELECT QryGroup1 || QryGroup5 FROM OITM WHERE ItemCode = 'A00003'").at(0).at(0),
        "YY");
    EXPECT_TRUE(Has(ItemCard("A00003", "", older), "     <td>כשר, קירור</td>"));
    // The tree's type shows on its first row only.
    const auto lines = ItemCard("A00292");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "     <td>.</td>"), 2);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "     <td>S</td>"), 1);
}

TEST_F(SBOInfoTest, UnknownCodesGiveTheHeadOnly) {
    const auto item = ItemCard("NO-SUCH'ITEM");
    const auto golden = Golden("sbo_item_card.htm");
    EXPECT_EQ(item, std::vector<std::string>(golden.begin(), golden.begin() + kHeadLines));
    const auto card = Card("NO-SUCH");
    ASSERT_EQ(card.size(), kHeadLines);
    EXPECT_EQ(card.back(),
              "<tr valign='top'><td class=Title1 align='right' colspan=2>כרטיס לקוח/ספק - Sap Business "
              "One</td></tr>");
    EXPECT_EQ(card[2], "<TITLE>BP Card</TITLE>");
}

TEST_F(SBOInfoTest, TheCodeLiteralForSqlServer) {
    // The cards put the code into SQL through the connection's literal: with
    // quotes doubled, and N in front for a server that takes it.
    EXPECT_EQ(ado::Connection().textLiteral("IP'01"), "N'IP''01'");
}

TEST_F(SBOInfoTest, SmallServices) {
    EXPECT_EQ(SBOInfo::CardTypeName("C"), "לקוח");
    EXPECT_EQ(SBOInfo::CardTypeName("S"), "ספק");
    EXPECT_EQ(SBOInfo::CardTypeName("L"), "ליד");
    EXPECT_EQ(SBOInfo::CardTypeName("c"), "");
    EXPECT_EQ(SBOInfo::CardTypeName("X"), "");
    {
        PageWriter w(page("td.htm"));
        SBOInfo::WriteTD(w, Variant::null(), Variant::null());
        SBOInfo::WriteTD(w, Variant("a<b"), Variant(""));
        SBOInfo::WriteTD(w, Variant("x"), Variant("Cap"));
        SBOInfo::WriteTD(w, Variant(int32_t{12}), Variant());
        w.Close();
    }
    EXPECT_EQ(Lines(page("td.htm")), (std::vector<std::string>{"<td>&nbsp;</td>", "<td>a&lt;b</td>",
                                                               "<td class=Cap>x</td>", "<td>12</td>"}));
}

TEST_F(SBOInfoTest, VersionTest) {
    const struct {
        const char* version;
        int16_t expected;
    } cases[] = {{"62000", 1}, {"61999", 0}, {"59000", 0}, {"1000190", 1}, {"999", 0}};
    for (const auto& c : cases) {
        const std::string copy = companyCopy(std::string("UPDATE CINF SET Version = ") + c.version, "v.db");
        EXPECT_EQ(SBOInfo().GetDBVersion(Conn(copy), true), c.expected) << c.version;
    }
    const std::string noTable = companyCopy("DROP TABLE CINF", "v.db");
    EXPECT_EQ(SBOInfo().GetDBVersion(Conn(noTable), true), -1);
    EXPECT_TRUE(ui_.messages().empty());
    ui_.queueAnswer(forms::MsgAnswer::OK);
    EXPECT_EQ(SBOInfo().GetDBVersion(Conn(noTable), false), -1);
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(ui_.messages()[0].title, "תקלה");
    EXPECT_EQ(ui_.messages()[0].icon, forms::MsgIcon::Critical);
}

TEST_F(SBOInfoTest, PageWindowCalls) {
    const std::string card = page("orvicrd1.htm").string();
    const std::string wait = page("orvicrd0.htm").string();
    const std::vector<std::string> properties = {"FullScreen=False", "MenuBar=True", "AddressBar=False",
                                                 "Visible=True"};

    // Item card: no wait page; the code is trimmed; the cursor is restored.
    SBOInfo().OpenItemHTML("  IP'01 ", Conn(demo()), 2, "");
    std::vector<std::string> expected = {"Navigate " + card};
    expected.insert(expected.end(), properties.begin(), properties.end());
    EXPECT_EQ(windows.log, expected);
    EXPECT_EQ(windows.created, 1);
    EXPECT_FALSE(ui_.waitCursorOn());
    EXPECT_TRUE(Has(Lines(card), "     <td><b>IP'01</b></td>"));
    EXPECT_FALSE(fs::exists(wait));

    // Business-partner card: the wait page, then the card in the same window.
    windows.log.clear();
    SBOInfo().OpenCardHTML(" CIP01", Conn(demo()), 2);
    expected = {"Navigate " + wait};
    expected.insert(expected.end(), properties.begin(), properties.end());
    expected.push_back("Navigate " + card);
    EXPECT_EQ(windows.log, expected);
    EXPECT_EQ(windows.created, 2);
    EXPECT_EQ(Lines(wait), Golden("sbo_wait.htm"));
    EXPECT_TRUE(Has(Lines(card), "     <td><b>CIP01</b></td>"));

    // A second one writes both files anew and opens a further window.
    { std::ofstream(wait, std::ios::app) << "left over"; }
    SBOInfo().OpenCardHTML("C0001", Conn(demo()), 2);
    EXPECT_EQ(windows.created, 3);
    EXPECT_EQ(Lines(wait), Golden("sbo_wait.htm"));
    EXPECT_TRUE(Has(Lines(card), "     <td><b>C0001</b></td>"));
    EXPECT_FALSE(Contains(Lines(card), "CIP01"));
    EXPECT_TRUE(ui_.messages().empty());
}

TEST_F(SBOInfoTest, UnreachableCompanyShowsNoEarlierCard) {
    SBOInfo().OpenItemHTML("IP'01", Conn(demo()), 2, "");
    ASSERT_EQ(windows.created, 1);
    windows.log.clear();
    const std::string missing = (folder_.path() / "gone.db").string();
    const std::string noVersion = companyCopy("DROP TABLE CINF", "noversion.db");

    // The version test's own box, and no window on the item card of before.
    for (const std::string& company : {missing, noVersion}) {
        ui_.queueAnswer(forms::MsgAnswer::OK);
        SBOInfo().OpenItemHTML("A00001", Conn(company), 2, "");
    }
    EXPECT_EQ(windows.created, 1);
    EXPECT_TRUE(windows.log.empty());
    ASSERT_EQ(ui_.messages().size(), 2u);
    EXPECT_EQ(ui_.messages()[1].title, "תקלה");
    EXPECT_FALSE(ui_.waitCursorOn());

    // The business-partner card's window stays on its wait page.
    ui_.queueAnswer(forms::MsgAnswer::OK);
    SBOInfo().OpenCardHTML("C0001", Conn(noVersion), 2);
    EXPECT_EQ(windows.created, 2);
    EXPECT_EQ(windows.pages,
              (std::vector<std::string>{page("orvicrd1.htm").string(), page("orvicrd0.htm").string()}));
    EXPECT_EQ(ui_.messages().size(), 3u);
}

TEST_F(SBOInfoTest, AQueryFailingHalfWay) {
    // The company answers the first queries and fails on a later one: the box
    // "תקלה" with the driver's text, the half-written card removed, no window
    // on it, and every file closed (the next page is written in its place).
    const std::string broken = companyCopy("DROP TABLE OSPP; DROP TABLE OCPR;", "broken.db");
    ui_.queueAnswer(forms::MsgAnswer::OK);
    SBOInfo().OpenItemHTML("IP'01", Conn(broken), 2, "");
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(ui_.messages()[0].title, "תקלה");
    EXPECT_NE(ui_.messages()[0].text.find("OSPP"), std::string::npos) << ui_.messages()[0].text;
    EXPECT_EQ(windows.created, 0);
    EXPECT_FALSE(fs::exists(page("orvicrd1.htm")));
    EXPECT_FALSE(ui_.waitCursorOn());

    ui_.queueAnswer(forms::MsgAnswer::OK);
    SBOInfo().OpenCardHTML("C0001", Conn(broken), 2);
    EXPECT_EQ(windows.pages, std::vector<std::string>{page("orvicrd0.htm").string()});
    EXPECT_FALSE(fs::exists(page("orvicrd1.htm")));
    ASSERT_EQ(ui_.messages().size(), 2u);

    SBOInfo().OpenCardHTML("C0001", Conn(demo()), 2);
    EXPECT_TRUE(Has(Lines(page("orvicrd1.htm")), "</HTML>"));
}

TEST_F(SBOInfoTest, AnUnwritablePage) {
    fs::create_directories(page("orvicrd1.htm") / "x");
    ui_.queueAnswer(forms::MsgAnswer::OK);
    SBOInfo().OpenItemHTML("IP'01", Conn(demo()), 2, "");
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(ui_.messages()[0].title, "תקלה");
    EXPECT_EQ(windows.created, 0);
}
