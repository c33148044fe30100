// The information pages read back in a real Qt WebEngine: quirks mode and
// UTF-8; captions and names as the demo company stores them, in logical
// order; names holding markup characters shown as text, creating no element;
// the computed direction and alignment of each language; the item's barcode
// as text.
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "control/output/SBOInfo.h"
#include "platform/browser/PageWindow.h"
#include "tests/control/output/OrviInfoFixture.h"
#include "tests/support/PageEngine.h"
#include "tests/support/WebEngineApp.h"

using namespace orvi;
using namespace orvi::test;

namespace {

using Engine = orvi::test::PageEngine;

// First column of the first row; at() throws when the query finds no row, so a missing demo record
// fails the test instead of being compared as an empty value.
std::string DemoValue(const std::string& sql) {
    return SqlRows(demoCompanyFile(), sql).at(0).at(0);
}

}  // namespace

// Uses OrviInfoTest's imported databases as they are, adding nothing.
class InfoPagesEngineTest : public OrviInfoTest {};

// The item code holds an apostrophe, so the demo queries double it as 'IP''01'.
TEST_F(InfoPagesEngineTest, CompanyItemCard) {
    ASSERT_TRUE(SBOInfo().CreateItemHTML(page("item.htm"), "IP'01", demoConn(), 2, ""));
    Engine e(page("item.htm"));
    EXPECT_EQ(e.Text("document.compatMode"), "BackCompat");
    EXPECT_EQ(e.Text("document.characterSet"), "UTF-8");
    EXPECT_EQ(e.Text("document.title"), "Item Card");
    const auto caps = e.Texts("td.Cap");
    // The first five captions are checked in order, as the demo company stores them.
    ASSERT_GE(caps.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(caps.begin(), caps.begin() + 5),
              (std::vector<std::string>{"קוד פריט", "שם פריט", "ברקוד", "קבוצת השתייכות", "תמונה"}));
    EXPECT_EQ(e.Texts("b"), (std::vector<std::string>{
                                "IP'01", DemoValue("SELECT ItemName FROM OITM WHERE ItemCode = 'IP''01'")}));
    // The barcode, as text, in the cell after the name.
    EXPECT_EQ(e.Text("document.querySelectorAll('b')[1].parentElement.nextElementSibling.textContent"),
              DemoValue("SELECT CodeBars FROM OITM WHERE ItemCode = 'IP''01'"));
    // The customer of the special price, whose name holds markup characters.
    const std::string name = DemoValue("SELECT CardName FROM OCRD WHERE CardCode = 'CIP01'");
    // The customer's name, which holds markup characters, appears as text in exactly two cells,
    // and Tags still reports only these six tags, so it created no element.
    const auto cells = e.Texts("td");
    EXPECT_EQ(std::count(cells.begin(), cells.end(), name), 2);
    EXPECT_EQ(e.Tags(), (std::vector<std::string>{"B", "P", "TABLE", "TBODY", "TD", "TR"}));
    EXPECT_EQ(e.Text("getComputedStyle(document.body).direction"), "rtl");
    EXPECT_EQ(e.Text("getComputedStyle(document.querySelector('td.Cap')).textAlign"), "right");
    EXPECT_EQ(e.Text("document.querySelector('p.Varnok').textContent"), "ורנוק מערכות מידע");
}

// The partner card is built from the same customer, with its contact named once and the customer
// kind shown once.
TEST_F(InfoPagesEngineTest, CompanyPartnerCardAndWaitPage) {
    ASSERT_TRUE(SBOInfo().CreateCardHTML(page("card.htm"), "CIP01", demoConn(), 2));
    Engine e(page("card.htm"));
    const std::string name = DemoValue("SELECT CardName FROM OCRD WHERE CardCode = 'CIP01'");
    EXPECT_EQ(e.Texts("b"), (std::vector<std::string>{"CIP01", name}));
    const std::string contact = DemoValue("SELECT Name FROM OCPR WHERE CardCode = 'CIP01'");
    const auto cells = e.Texts("td");
    EXPECT_EQ(std::count(cells.begin(), cells.end(), contact), 1);
    EXPECT_EQ(std::count(cells.begin(), cells.end(), "לקוח"), 1);
    EXPECT_EQ(e.Tags(), (std::vector<std::string>{"B", "P", "TABLE", "TBODY", "TD", "TR"}));
    EXPECT_EQ(e.Text("getComputedStyle(document.querySelector('td')).direction"), "rtl");

    // The wait page is written by a static call, apart from any card, into its own file.
    SBOInfo::CreateWaitHTML(page("wait.htm"));
    Engine w(page("wait.htm"));
    EXPECT_EQ(w.Text("document.querySelector('td.Title1').textContent"), "אוסף נתונים. נא להמתין...");
    EXPECT_EQ(w.Text("getComputedStyle(document.querySelector('td.Title1')).textAlign"), "center");
}

// The local page is built from the imported temporary databases rather than the company, in
// English words, so it runs left to right with left-aligned captions.
TEST_F(InfoPagesEngineTest, LocalItemPageInEnglish) {
    OrviInfo(English()).CreateItemHTML(page("item.htm"), "IP'01", tempDoc());
    Engine e(page("item.htm"));
    EXPECT_EQ(e.Text("document.compatMode"), "BackCompat");
    EXPECT_EQ(e.Text("getComputedStyle(document.body).direction"), "ltr");
    EXPECT_EQ(e.Text("getComputedStyle(document.querySelector('td.Cap')).textAlign"), "left");
    const auto caps = e.Texts("td.Cap");
    ASSERT_GE(caps.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(caps.begin(), caps.begin() + 3),
              (std::vector<std::string>{"Item Code", "Item Name", "Group"}));
    EXPECT_EQ(e.Texts("b"), (std::vector<std::string>{
                                "IP'01", DemoValue("SELECT ItemName FROM OITM WHERE ItemCode = 'IP''01'")}));
    const auto cells = e.Texts("td");
    EXPECT_EQ(std::count(cells.begin(), cells.end(),
                         DemoValue("SELECT CodeBars FROM OITM WHERE ItemCode = 'IP''01'")),
              1);
    EXPECT_EQ(std::count(cells.begin(), cells.end(),
                         DemoValue("SELECT FrgnName FROM OITM WHERE ItemCode = 'IP''01'")),
              1);
    EXPECT_EQ(e.Tags(), (std::vector<std::string>{"B", "P", "TABLE", "TBODY", "TD", "TR"}));
}

// Document 1's header and every line are marked as included before the list is built.
TEST_F(InfoPagesEngineTest, LocalDocumentListAndWaitPage) {
    SqlExec(
        tempDoc(),
        "UPDATE tTempDocHeaders SET Include = -1 WHERE Number = 1; UPDATE tTempDocLines SET Include = -1;");
    OrviInfo(Hebrew()).CreateSelectDocHTML(page("docs.htm"), tempDoc(), false);
    Engine e(page("docs.htm"));
    EXPECT_EQ(e.Text("getComputedStyle(document.body).direction"), "rtl");
    EXPECT_EQ(e.Js("document.querySelectorAll('td.Cap').length").toInt(), 11);
    const auto first =
        SqlRows(tempDoc(), "SELECT Reference1, CardName, AccountKey FROM tTempDocHeaders WHERE Number = 1");
    // The third row of the table holds document 1's cells; cells 1, 3 and 4 carry Reference1,
    // AccountKey and CardName, in that order.
    const auto cells = e.Texts("tr:nth-child(3) td");
    ASSERT_EQ(cells.size(), 11u);
    EXPECT_EQ(cells[1], first[0][0]);
    EXPECT_EQ(cells[3], first[0][2]);
    EXPECT_EQ(cells[4], first[0][1]);
    EXPECT_EQ(cells[5], "כן");

    // The English wait page stays right to left and centred.
    OrviInfo(English()).OpenSelectDocHTML(tempDoc(), true);
    Engine w(page("orvicrd0.htm"));
    EXPECT_EQ(w.Text("document.querySelector('td.Title1').textContent"), "Collecting data. Please wait...");
    EXPECT_EQ(w.Text("getComputedStyle(document.body).direction"), "rtl");
    EXPECT_EQ(w.Text("getComputedStyle(document.querySelector('td.Title1')).textAlign"), "center");
}
