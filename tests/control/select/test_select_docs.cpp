// The document selection, serial numbers and document types forms on the
// documents the document import read from the demo company.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <string>
#include <vector>

#include "control/data/LangText.h"
#include "control/select/frmDocType.h"
#include "control/select/frmSelectDocItem.h"
#include "control/select/frmSerials.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/GridControl.h"
#include "platform/forms/GridModel.h"
#include "platform/jet/Database.h"
#include "tests/control/select/SelectFixture.h"

using namespace orvi;
using forms::CellSetting;
using test::Rows;
using test::Value;

namespace {

// Each show() builds a new frmSelectDocItem, so every test and every loop pass starts from the
// shared() settings of that moment and not from an earlier form's state.
class SelectDocs : public test::SelectFormTest {
protected:
    frmSelectDocItem& show() {
        form = std::make_unique<frmSelectDocItem>();
        form->Show();
        return *form;
    }
    forms::Grid& heads() { return form->VSDocHeaders(); }
    forms::Grid& lines() { return form->VSDocLines(); }
    // Grid row 0 holds the titles, so data rows start at 1; model row r is grid row r + 1
    // throughout these tests.
    std::vector<std::string> column(forms::Grid& g, int col) {
        std::vector<std::string> out;
        for (int r = 1; r < g.Rows(); ++r) out.push_back(g.TextMatrix(r, col));
        return out;
    }
    // Makes the header of that Number (of kind 2) current.
    void header(int number) {
        // Searches for the header Number in the hidden column 8; a result of 0 or less means no
        // such header, which the assertion reports.
        const int row = heads().FindRow(std::to_string(number), 1, 8, false, true);
        ASSERT_GT(row, 0);
        heads().SetRow(row);
    }
    std::unique_ptr<frmSelectDocItem> form;
};

}  // namespace

TEST_F(SelectDocs, HeadersInTheSavedQuerysOrderWithTheirKeysHidden) {
    show();
    EXPECT_EQ(
        column(heads(), 2),
        Rows(TempDoc(), "SELECT Reference1 FROM tTempDocHeaders ORDER BY DocType, Reference1, DocDate"));
    // Columns 7 and 8 hold WizFileID and HeadNumber; they stay hidden but are read below to pick
    // the lines of a header.
    EXPECT_TRUE(heads().ColHidden(7));
    EXPECT_TRUE(heads().ColHidden(8));
    EXPECT_EQ(heads().TextMatrix(0, 1), "סוג מסמך");
    EXPECT_EQ(heads().TextMatrix(0, 5), "להדפיס?");
    // The first header's lines are listed.
    EXPECT_EQ(
        column(lines(), 15),
        Rows(TempDoc(), "SELECT RecID FROM tTempDocLines WHERE WizFileID = " + heads().TextMatrix(1, 7) +
                            " AND HeadNumber = " + heads().TextMatrix(1, 8) + " ORDER BY LineNum, ChildNum"));
}

TEST_F(SelectDocs, PackSplitSwapsSerialNumberAndPackUnitsWithTheirTitles) {
    // Every line gets a distinct serial and pack value, for example RecID 3 gives SN3 and 13, so a
    // swapped column cannot match by chance.
    test::Exec(TempDoc(), "UPDATE tTempDocLines SET SerialNum = 'SN' || RecID, PackUN = 10 + RecID");
    // The same file is shown twice: once without the split and once with it, and the two passes
    // expect columns 7 and 14 to trade places.
    for (bool split : {false, true}) {
        shared().PackSplit = split;
        show();
        header(6);
        const auto serials = Rows(TempDoc(),
                                  "SELECT SerialNum FROM tTempDocLines WHERE WizFileID = 2 AND HeadNumber = "
                                  "6 ORDER BY LineNum, ChildNum");
        // printf('%g') writes 13.0 as 13, the way the grid shows the pack units.
        const auto packs = Rows(TempDoc(),
                                "SELECT printf('%g', PackUN) FROM tTempDocLines WHERE WizFileID = 2 AND "
                                "HeadNumber = 6 ORDER BY LineNum, ChildNum");
        EXPECT_EQ(column(lines(), split ? 14 : 7), serials) << split;
        EXPECT_EQ(column(lines(), split ? 7 : 14), packs) << split;
        // The column titles swap together with the data, so LangText 88 and 17 change places
        // between the two passes.
        EXPECT_EQ(lines().TextMatrix(0, 7), LangText(split ? 88 : 17));
        EXPECT_EQ(lines().TextMatrix(0, 14), LangText(split ? 17 : 88));
    }
}

TEST_F(SelectDocs, LinesFollowTheCardsLineOrder) {
    // PRM02 runs opposite to RecID, so RecID 5 gives 095; the zero padding keeps text order equal
    // to number order. The warehouse cycles with RecID mod 3: RecID 3 gives W2, 4 gives W1 and 5
    // gives W3. Each order therefore differs from LineNum order.
    test::Exec(TempDoc(),
               "UPDATE tTempDocLines SET PRM02 = printf('%03d', 100 - RecID), Warehouse = CASE RecID % 3 "
               "WHEN 0 THEN 'W2' WHEN 1 THEN 'W1' ELSE 'W3' END");
    const struct {
        int16_t order;
        const char* prm;
        const char* column;
    } cases[] = {{0, "", "LineNum"}, {1, "", "Warehouse"}, {2, "", "ItemKey"}, {3, "2", "PRM02"}};
    for (const auto& c : cases) {
        shared().DocLinesOrder = c.order;
        shared().DocLinesPRM = c.prm;
        show();
        header(6);
        EXPECT_EQ(column(lines(), 15),
                  Rows(TempDoc(),
                       std::string("SELECT RecID FROM tTempDocLines WHERE WizFileID = 2 AND HeadNumber = 6 "
                                   "ORDER BY ") +
                           c.column + ", ChildNum"))
            << c.column;
    }
}

TEST_F(SelectDocs, ALineWhoseItemWasNotImportedIsHidden) {
    const std::string gone = Value(
        TempDoc(),
        "SELECT ItemKey FROM tTempDocLines WHERE WizFileID = 2 AND HeadNumber = 6 ORDER BY LineNum LIMIT 1");
    // Removing the item of header 6's first line from the items file must hide every line of that
    // header whose key is the removed one.
    test::Exec(Items(), "DELETE FROM tItems WHERE ItemKey = '" + gone + "'");
    show();
    header(6);
    const auto keys = column(lines(), 2);
    EXPECT_EQ(std::count(keys.begin(), keys.end(), gone), 0);
    // The grid row count equals the lines of header 6 with any other key. This shows that only the
    // lines of the missing item were dropped.
    EXPECT_EQ(
        std::to_string(keys.size()),
        Value(TempDoc(),
              "SELECT count(*) FROM tTempDocLines WHERE WizFileID = 2 AND HeadNumber = 6 AND ItemKey <> '" +
                  gone + "'"));
}

TEST_F(SelectDocs, DuplicatingALineTwiceGivesFourRows) {
    show();
    header(6);
    // Column 1 holds the LineNum of the first line; the count and field queries below follow every
    // row carrying that number.
    const std::string line = lines().TextMatrix(1, 1);
    const std::string count =
        "SELECT count(*) FROM tTempDocLines WHERE WizFileID = 2 AND HeadNumber = 6 AND LineNum = " + line;
    const std::string fields =
        "SELECT DISTINCT ItemKey, Quantity, Copies, Include, ChildNum, Number FROM tTempDocLines WHERE "
        "WizFileID = 2 AND HeadNumber = 6 AND LineNum = " +
        line;
    const auto before = Rows(TempDoc(), fields);
    ASSERT_EQ(Value(TempDoc(), count), "1");
    // The duplicated row keeps the same LineNum, so the count goes from 1 to 2.
    form->cmdDuplicat_Click();
    EXPECT_EQ(Value(TempDoc(), count), "2");
    EXPECT_EQ(lines().Row(), 1);
    form->cmdDuplicat_Click();
    // The second click, with the current row still the first one, copies both rows of that
    // LineNum, so 2 becomes 4.
    EXPECT_EQ(Value(TempDoc(), count), "4");
    // The copies repeat ItemKey, Quantity, Copies, Include, ChildNum and Number, so the DISTINCT
    // set is still the single original row.
    EXPECT_EQ(Rows(TempDoc(), fields), before);
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(SelectDocs, TicksOfHeadersAndLinesReachTheTables) {
    // This takes a snapshot of Include on the lines of every other header; selecting none of the
    // lines must leave the snapshot unchanged.
    const std::string others =
        "SELECT group_concat(Include) FROM tTempDocLines WHERE NOT (WizFileID = 2 AND HeadNumber = 6)";
    const std::string before = Value(TempDoc(), others);
    show();
    header(6);
    // The header ticks act on the whole headers table, not just on the current header.
    form->cmdNoneHeaders_Click();
    EXPECT_EQ(Value(TempDoc(), "SELECT count(*) FROM tTempDocHeaders WHERE Include <> 0"), "0");
    form->CmdAllHeaders_Click();
    EXPECT_EQ(Value(TempDoc(), "SELECT count(*) FROM tTempDocHeaders WHERE Include = 0"), "0");
    // Clearing the lines acts only on the current header's lines, here header 6, and sets Include
    // to 0 on each of them.
    form->cmdNoneLines_Click();
    EXPECT_EQ(Value(TempDoc(),
                    "SELECT group_concat(Include) FROM (SELECT DISTINCT Include FROM tTempDocLines WHERE "
                    "WizFileID = 2 AND HeadNumber = 6)"),
              "0");
    EXPECT_EQ(Value(TempDoc(), others), before);
}

TEST_F(SelectDocs, AHeaderChangeCommitsTheLineBeingEditedFirst) {
    show();
    // Editing needs a real window, so the form is also shown through Qt and the test waits until
    // the window is exposed.
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    header(6);
    const std::string recId = lines().TextMatrix(1, 15);
    // Model column 4 is the Copies column of the first line; edit() opens an in-place line editor,
    // and the test types into it without committing.
    const QModelIndex copies = lines().Model().index(0, 4);
    lines().setCurrentIndex(copies);
    lines().edit(copies);
    auto* editor = lines().findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText("37");
    // Moving to header 7 reloads the lines. The typed 37 must be written to the old line's RecID
    // before the reload discards the editor.
    header(7);
    EXPECT_EQ(Value(TempDoc(), "SELECT Copies FROM tTempDocLines WHERE RecID = " + recId), "37");
    // The header change still takes place after the commit, so the current header row carries
    // Number 7.
    EXPECT_EQ(heads().TextMatrix(heads().Row(), 8), "7");
}

TEST_F(SelectDocs, TheLocalItemPageGetsTheHeadersAccount) {
    std::vector<std::string> calls;
    show();
    form->OpenItemPage = [&](const std::string& key, bool company, const std::string& account) {
        calls.push_back(key + "|" + (company ? "SBO" : "local") + "|" + account);
    };
    // Option 1 of OptItmCard selects the local item page. This is why the call below carries local
    // and the header's AccountKey.
    form->form().control("OptItmCard", 1).setProperty("Value", Variant(true));
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    header(6);
    const QRect other = lines().visualRect(lines().Model().index(0, 2));
    // A double click on the item key column (column 2) opens nothing; only the picture column
    // (column 0) opens the item page.
    QTest::mouseDClick(lines().viewport(), Qt::LeftButton, {}, other.center());
    EXPECT_TRUE(calls.empty());
    const QRect picture = lines().visualRect(lines().Model().index(0, 0));
    QTest::mouseDClick(lines().viewport(), Qt::LeftButton, {}, picture.center());
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(
        calls[0],
        lines().TextMatrix(1, 2) + "|local|" +
            Value(TempDoc(), "SELECT AccountKey FROM tTempDocHeaders WHERE WizFileID = 2 AND Number = 6"));
}

TEST_F(SelectDocs, PagesNotYetAvailableSayIt) {
    show();
    // The queued OK answers the message box. Without it, the fixture's ScriptedUi would report an
    // unexpected dialog.
    ui.queueAnswer(forms::MsgAnswer::OK);
    form->cmdSelectList_Click();
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, "תקלה");
    EXPECT_EQ(ui.messages()[0].text, "not available in this version");
}

TEST_F(SelectDocs, LineSerialsHandTheLineToTheSerialForm) {
    show();
    header(6);
    // This finds the line with LineNum 3 in column 1 of header 6 and makes it current before the
    // serial form is asked for.
    const int row = lines().FindRow("3", 1, 1, false, true);
    ASSERT_GT(row, 0);
    lines().SetRow(row);
    // cmdSerial copies the current header's WizFileID, Number and Reference1, and the line's
    // LineNum and ItemKey, into the shared Serial fields, then shows frmSerials as a child of the
    // form.
    form->cmdSerial_Click();
    EXPECT_EQ(shared().SerialWizFileID, 2);
    EXPECT_EQ(shared().SerialHeadNumber, 6);
    EXPECT_EQ(std::to_string(shared().SerialReference1),
              Value(TempDoc(), "SELECT Reference1 FROM tTempDocHeaders WHERE WizFileID = 2 AND Number = 6"));
    EXPECT_EQ(shared().SerialLineNum, 3);
    EXPECT_EQ(shared().SerialItemKey, lines().TextMatrix(row, 2));
    ASSERT_FALSE(ui.shownForms().empty());
    EXPECT_EQ(ui.shownForms().back().name, "frmSerials");
    auto* serials = form->findChild<frmSerials*>();
    ASSERT_NE(serials, nullptr);
    EXPECT_EQ(serials->VSDocLines().Rows() - 1, 9);
    // Shown again, the document form keeps its serial form.
    form->Show();
    EXPECT_EQ(form->findChild<frmSerials*>(), serials);
}

TEST_F(SelectDocs, EnglishTextsAndSettings) {
    // LangIndex 1 switches the form's captions and grid titles to English.
    shared().LangIndex = 1;
    show();
    forms::Form f = form->form();
    EXPECT_EQ(f.self().caption(), "Selecting document items for print");
    EXPECT_EQ(f.control("Label1").caption(), "Select documents");
    EXPECT_EQ(f.control("cmdDuplicat").caption(), "Duplicate line");
    EXPECT_EQ(heads().TextMatrix(0, 1), "Doc. type");
    EXPECT_EQ(lines().TextMatrix(0, 13), "WareH");
    EXPECT_EQ(heads().ColAlignment(1), 1);
    lines().SetColWidth(6, 2500);
    f.control("OptItmCard", 1).setProperty("Value", Variant(true));
    // cmdSaveDef2 stores the column widths and the item page option, and the fresh form made by
    // show() reads them back.
    form->cmdSaveDef2_Click();
    show();
    EXPECT_EQ(lines().ColWidth(6), 2500);
    EXPECT_TRUE(form->form().control("OptItmCard", 1).property("Value").toBool());
}

TEST_F(SelectDocs, WithoutImportedDocumentsTheGridsAreEmpty) {
    // The folder named here holds no database files, so both grids keep only their title rows.
    shared().DBPath = (folder / "nothing").string();
    show();
    EXPECT_EQ(heads().Rows(), 1);
    EXPECT_EQ(lines().Rows(), 1);
    // With no lines, neither click may open the serial form or fail; a dialog would fail the test
    // through the fixture's ScriptedUi.
    form->cmdSerial_Click();
    form->CmdAllLines_Click();
    EXPECT_TRUE(ui.shownForms().size() == 1);  // the form itself, no serial form
}

// The serial numbers of one line.

class Serials : public test::SelectFormTest {
protected:
    // This fills the shared Serial fields that frmSerials reads when shown. Reference1 is 17000
    // plus the header, so header 6 gives 17006, as the captions below expect.
    frmSerials& show(int head, int16_t line) {
        shared().SerialWizFileID = 2;
        shared().SerialHeadNumber = head;
        shared().SerialReference1 = 17000 + head;
        shared().SerialLineNum = line;
        shared().SerialItemKey = "A00001";
        form.Show();
        return form;
    }
    // This counts the serial rows of one header and line straight from tTempLineSerials,
    // independent of the grid.
    std::string count(int head, int line) {
        return Value(TempDoc(),
                     "SELECT count(*) FROM tTempLineSerials WHERE WizFileID = 2 AND HeadNumber = " +
                         std::to_string(head) + " AND LineNum = " + std::to_string(line));
    }
    frmSerials form;
};

TEST_F(Serials, AddingToALineWithoutSerialsGivesOneTickedRow) {
    show(1, 0);
    EXPECT_EQ(form.VSDocLines().Rows(), 1);
    form.cmdAddLine_Click();
    EXPECT_EQ(form.VSDocLines().Rows(), 2);
    // The new row gets Quantity 1.0, Copies 1, Include -1, empty serial texts and Number 0.
    EXPECT_EQ(Rows(TempDoc(),
                   "SELECT Quantity, Copies, Include, coalesce(SuppSerial, ''), coalesce(IntrSerial, ''), "
                   "Number FROM tTempLineSerials WHERE WizFileID = 2 AND HeadNumber = 1 AND LineNum = 0"),
              (std::vector<std::string>{"1.0|1|-1|||0"}));
    // Columns 6 to 10 are hidden. Column 10 holds the RecID, which the delete test below reads.
    for (int c = 6; c <= 10; ++c) EXPECT_TRUE(form.VSDocLines().ColHidden(c)) << c;
    EXPECT_EQ(form.VSDocLines().TextMatrix(0, 1), "מספר סידורי ספק");
}

TEST_F(Serials, DeleteAnsweredNoKeepsTheRowsYesDeletesTheCurrent) {
    show(6, 3);
    ASSERT_EQ(count(6, 3), "9");
    // With No queued, the confirmation, titled LangText 30 with text LangText 41, leaves all nine
    // rows in place.
    ui.queueAnswer(forms::MsgAnswer::No);
    form.DelAccountDef_Click();
    EXPECT_EQ(count(6, 3), "9");
    EXPECT_EQ(ui.messages().back().text, LangText(41));
    EXPECT_EQ(ui.messages().back().title, LangText(30));
    // The current row is the first data row, so its RecID is the row that Yes must delete.
    const std::string recId = form.VSDocLines().TextMatrix(1, 10);
    ui.queueAnswer(forms::MsgAnswer::Yes);
    form.DelAccountDef_Click();
    EXPECT_EQ(count(6, 3), "8");
    EXPECT_EQ(Value(TempDoc(), "SELECT count(*) FROM tTempLineSerials WHERE RecID = " + recId), "0");
    // The table goes from 9 to 8 rows, and the grid holds the title plus the 8 rows that remain.
    EXPECT_EQ(form.VSDocLines().Rows(), 9);
}

TEST_F(Serials, SelectAllAndNoneChangeOnlyInclude) {
    show(6, 3);
    // This joins the serial, quantity and copies of every serial row in the table; the select-all
    // and select-none buttons must change none of them.
    const std::string others = "SELECT group_concat(SuppSerial || Quantity || Copies) FROM tTempLineSerials";
    const std::string before = Value(TempDoc(), others);
    form.cmdNoneLines_Click();
    EXPECT_EQ(Value(TempDoc(),
                    "SELECT group_concat(DISTINCT Include) FROM tTempLineSerials WHERE HeadNumber = 6 AND "
                    "LineNum = 3 AND WizFileID = 2"),
              "0");
    form.CmdAllLines_Click();
    EXPECT_EQ(Value(TempDoc(),
                    "SELECT group_concat(DISTINCT Include) FROM tTempLineSerials WHERE HeadNumber = 6 AND "
                    "LineNum = 3 AND WizFileID = 2"),
              "-1");
    EXPECT_EQ(Value(TempDoc(), others), before);
}

TEST_F(Serials, CaptionsDoNotGrowOnASecondShowInEitherLanguage) {
    show(6, 3);
    // The captions are built from a prefix and a value. A second Show must replace the caption
    // text rather than append to it, which would give a doubled value.
    show(6, 3);
    EXPECT_EQ(form.form().control("lblReference1").caption(), "מסמך:17006");
    EXPECT_EQ(form.form().control("lblLineNum").caption(), "שורה:3");
    EXPECT_EQ(form.form().control("lblItemKey").caption(), "פריט:A00001");
    shared().LangIndex = 1;
    // After the language changes, the next Show rebuilds the captions with English prefixes on the
    // same values.
    show(6, 3);
    EXPECT_EQ(form.form().control("lblReference1").caption(), "Document:17006");
    EXPECT_EQ(form.form().self().caption(), "Item serial numbers");
    EXPECT_EQ(form.VSDocLines().TextMatrix(0, 1), "Vendor Serial Number");
}

// The document types.

class DocTypes : public test::SelectFormTest {
protected:
    frmDocType form;
};

TEST_F(DocTypes, SelectNoneKeepsDraftTicksAndThePreparationReadsTheRightKinds) {
    // Every type gets Include set on. Types 2 and 5 also get IncludeDraft set, so the later checks
    // can tell the two tick columns apart.
    test::Exec(Main(),
               "UPDATE tDocTypes SET Include = -1, IncludeDraft = 0; UPDATE tDocTypes SET IncludeDraft = -1 "
               "WHERE DocType IN (2, 5)");
    form.Show();
    const std::string count = Value(Main(), "SELECT count(*) FROM tDocTypes");
    // The grid shows one row per tDocTypes row, plus its title row.
    EXPECT_EQ(std::to_string(form.VSDocTypes().Rows() - 1), count);
    // Select none clears only Include; the IncludeDraft ticks of types 2 and 5 stay.
    form.cmdNoDocTypes_Click();
    EXPECT_EQ(Value(Main(), "SELECT count(*) FROM tDocTypes WHERE Include <> 0"), "0");
    // What the document preparation reads: the types ticked for drafts only.
    EXPECT_EQ(Rows(Main(),
                   "Select DocType From tDocTypes Where Include <> 0 Or IncludeDraft <> 0 ORDER BY DocType"),
              (std::vector<std::string>{"2", "5"}));
    form.cmdAllDocTypes_Click();
    EXPECT_EQ(Value(Main(), "SELECT count(*) FROM tDocTypes WHERE Include <> 0"), count);
    // Select all sets Include on every type but still leaves IncludeDraft on just the two types.
    EXPECT_EQ(Value(Main(), "SELECT count(*) FROM tDocTypes WHERE IncludeDraft <> 0"), "2");
    // A user's tick of "Draft?" on the first row.
    forms::Grid& g = form.VSDocTypes();
    // Model columns 3 and 2 are the Draft? and Include checks of the first row. Clearing them
    // through the model writes 0 to both fields of the lowest DocType.
    ASSERT_TRUE(g.Model().setData(g.Model().index(0, 3), Qt::Unchecked, Qt::CheckStateRole));
    ASSERT_TRUE(g.Model().setData(g.Model().index(0, 2), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_EQ(Value(Main(), "SELECT Include || IncludeDraft FROM tDocTypes ORDER BY DocType LIMIT 1"), "00");
    // Column 1 holds the type name and cannot be edited.
    EXPECT_FALSE(g.Model().flags(g.Model().index(0, 1)) & Qt::ItemIsEditable);
}

TEST_F(DocTypes, EnglishTexts) {
    shared().LangIndex = 1;
    form.Show();
    EXPECT_EQ(form.form().self().caption(), "Select document types");
    EXPECT_EQ(form.VSDocTypes().TextMatrix(0, 1), "Doc. type");
    EXPECT_EQ(form.VSDocTypes().TextMatrix(0, 3), "Draft?");
    EXPECT_EQ(form.form().control("cmdNoDocTypes").caption(), "Select none");
}

TEST_F(SelectDocs, ClosedFormsLeaveTheirFilesFreeForTheNextPreparation) {
    // The forms are kept by the card; closed, they must not hold the files
    // that the next import or document preparation deletes and builds anew.
    show();
    ASSERT_GT(heads().Rows(), 1);
    form->cmdClose_Click();
    frmSerials serials;
    // frmSerials opens with the Serial fields the fixture reset, so it shows no line; closing it
    // must still release the document file.
    serials.Show();
    serials.cmdClose_Click();
    frmDocType types;
    types.Show();
    ASSERT_GT(types.VSDocTypes().Rows(), 1);
    types.cmdClose_Click();
    // The closed forms must leave the main file not in use and the document file deletable. The
    // next document preparation deletes that file and builds it anew.
    EXPECT_FALSE(jet::DatabaseInUse(Main()));
    EXPECT_NO_THROW(DeleteOldDatabase(TempDoc()));
    EXPECT_FALSE(std::filesystem::exists(TempDoc()));
}
