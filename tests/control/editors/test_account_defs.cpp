// The field picker on the demo company's user fields, the reading of the
// partners' price lists into the account definitions through the real
// driver, and the account definitions form over the imported items database.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "control/card/CompanyLists.h"
#include "control/data/OperationError.h"
#include "control/data/Shared.h"
#include "control/select/ReadAccDefSLGR.h"
#include "control/select/frmAccDef.h"
#include "control/select/frmSelectUFD.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/GridControl.h"
#include "platform/forms/GridModel.h"
#include "platform/settings/SettingsStore.h"
#include "tests/control/select/SelectFixture.h"
#include "tests/support/PdfQueue.h"

using namespace orvi;
using test::Rows;

namespace {

// Adds to the select-form fixture a way to swap in a changed company database, a dump of the
// account definitions, and a parent widget for the pickers. The base class supplies ui, folder,
// Demo and Items.
struct AccountDefs : test::SelectFormTest {
    // A copy of the demo company changed by the statements, used as the
    // company database from now on.
    void useChangedCompany(const std::string& sql) {
        // copy_file throws when the target exists, so a test may call useChangedCompany only once.
        const std::string copy = (folder.path() / "company.db").string();
        std::filesystem::copy_file(Demo(), copy);
        test::Exec(copy, sql);
        // Later reads go to the copy while Demo() stays as it was, so expected values can still be
        // taken from the demo file.
        shared().ConnServer = copy;
    }
    std::vector<std::string> accountRows() {
        // One "key|list" text per row, with a NULL list as empty text, sorted as text. For
        // example, C0007 without a list gives "C0007|".
        return Rows(Items(), "SELECT AccountKey || '|' || ifnull(PriceList, '') FROM tAccountDef ORDER BY 1");
    }
    // Parent of every picker that SelectUFDField opens. The test checks that it holds exactly one
    // picker after two calls.
    QWidget owner;
};

// Reads the entries in list order through listCount and list(i).
std::vector<std::string> comboItems(forms::Control combo) {
    std::vector<std::string> out;
    for (int i = 0; i < combo.listCount(); ++i) out.push_back(combo.list(i));
    return out;
}

}  // namespace

// Codes 0 and 5 lie outside the four tables, so both give an empty name and an empty prefix.
TEST(UFDTables, NamesAndPrefixes) {
    const std::pair<const char*, const char*> expected[] = {{"", ""},      {"OITM", "I"}, {"OCRD", "C"},
                                                            {"OINV", "H"}, {"INV1", "L"}, {"", ""}};
    // The loop runs over codes 0 to 5 inclusive, one for each of the six expected pairs.
    for (int16_t t = 0; t <= 5; ++t) {
        EXPECT_EQ(UFDTableName(t), expected[t].first);
        EXPECT_EQ(UFDTablePrefix(t), expected[t].second);
    }
}

// The second argument of SelectUFDField locks the table list when false and leaves it free when
// true. The number returned is the table's code, one more than its list index: list index 1
// returns 2, the code that UFDTableName turns into "OCRD".
TEST_F(AccountDefs, PickerOffersDescribedFieldsAndReturnsThePick) {
    // Business partners preset and locked; the second field picked.
    ui.onShowForm([&](QWidget& w, bool modal) {
        // The handler runs while SelectUFDField shows the picker, so these checks run inside that
        // call.
        EXPECT_TRUE(modal);
        auto& form = dynamic_cast<frmSelectUFD&>(w);
        forms::Form f = form.form();
        EXPECT_EQ(f.control("CmbSelectTable").listIndex(), 1);
        // The false passed below locks the preset table.
        EXPECT_EQ(f.control("CmbSelectTable").property("Enabled"), Variant(false));
        EXPECT_EQ(
            comboItems(f.control("cmbSelectField")),
            Rows(Demo(),
                 "SELECT Descr FROM CUFD WHERE TableID = 'OCRD' AND trim(Descr) <> '' ORDER BY FieldID"));
        // Before any pick, the name box shows the first listed field. Changing ListIndex on the
        // next line updates it.
        EXPECT_EQ(f.control("txtFieldName").text(), "U_Region");
        f.control("cmbSelectField").setProperty("ListIndex", Variant(int16_t{1}));
        EXPECT_EQ(f.control("txtFieldName").text(), "U_PriceList");
        form.cmdOK_Click();
    });
    // Index 1 is the partners table, and the pick is its second described field.
    EXPECT_EQ(SelectUFDField(owner, 1, false), (UFDFieldChoice{2, "U_PriceList"}));

    // Document headers: the field without a description is not offered.
    ui.onShowForm([&](QWidget& w, bool) {
        auto& form = dynamic_cast<frmSelectUFD&>(w);
        forms::Form f = form.form();
        EXPECT_EQ(f.control("CmbSelectTable").property("Enabled"), Variant(true));
        // The trim filter drops the header field whose description is blank, so it is not offered.
        EXPECT_EQ(
            comboItems(f.control("cmbSelectField")),
            Rows(Demo(),
                 "SELECT Descr FROM CUFD WHERE TableID = 'OINV' AND trim(Descr) <> '' ORDER BY FieldID"));
        f.control("cmbSelectField").setProperty("ListIndex", Variant(int16_t{1}));
        form.cmdOK_Click();
    });
    EXPECT_EQ(SelectUFDField(owner, 2, true), (UFDFieldChoice{3, "U_Boxes"}));
    // Both calls used the same owner, and it still has one picker: the second call reused the
    // first picker instead of making a new one.
    EXPECT_EQ(owner.findChildren<frmSelectUFD*>().size(), 1u);  // one kept picker
}

TEST_F(AccountDefs, CancelCloseAndAnEmptyOkGiveNothing) {
    // OK with nothing changed returns the first field of the items table (code 1). The ASSERT
    // inside the lambda ends only the lambda.
    const auto pickFirst = [&] {
        ui.onShowForm([](QWidget& w, bool) { dynamic_cast<frmSelectUFD&>(w).cmdOK_Click(); });
        ASSERT_EQ(SelectUFDField(owner, 0, true), (UFDFieldChoice{1, "U_Color"}));
    };
    // The picker is kept between calls, so a real pick comes first. The empty result that follows
    // then shows that Cancel does not return the earlier choice.
    pickFirst();
    ui.onShowForm([](QWidget& w, bool) { dynamic_cast<frmSelectUFD&>(w).cmdCancel_Click(); });
    EXPECT_EQ(SelectUFDField(owner, 0, true), UFDFieldChoice{});
    pickFirst();
    // close() acts like the title bar's close button and must also give an empty choice.
    ui.onShowForm([](QWidget& w, bool) { w.close(); });  // the window's close button
    EXPECT_EQ(SelectUFDField(owner, 0, true), UFDFieldChoice{});

    // Document lines without user fields: nothing to pick, OK gives nothing.
    useChangedCompany("DELETE FROM CUFD WHERE TableID = 'INV1'");
    // Another pick first, so the empty choice below cannot be left over from the previous close.
    pickFirst();
    ui.onShowForm([](QWidget& w, bool) {
        auto& form = dynamic_cast<frmSelectUFD&>(w);
        // With no INV1 rows in CUFD, the field list is empty and no name is shown.
        EXPECT_EQ(form.form().control("cmbSelectField").listCount(), 0);
        EXPECT_EQ(form.form().control("txtFieldName").text(), "");
        form.cmdOK_Click();
    });
    // Index 3 is the document lines table. OK with nothing listed returns an empty choice, not
    // code 4.
    EXPECT_EQ(SelectUFDField(owner, 3, true), UFDFieldChoice{});
}

TEST_F(AccountDefs, PriceListsReadFromThePartnersField) {
    // A partner already defined keeps its label file; only its price list changes.
    test::Exec(Items(),
               "DELETE FROM tAccountDef; INSERT INTO tAccountDef (AccountKey, PriceList, LabelName) "
               "VALUES ('C0005', 9, 'keep.lbl'), ('C0001', 7, NULL)");
    // The expected rows: every demo partner with a positive U_PriceList, plus the two rows
    // inserted above.
    const auto expected = [&] {
        auto rows = Rows(Demo(),
                         "SELECT CardCode || '|' || U_PriceList FROM OCRD WHERE U_PriceList > 0 "
                         "AND CardCode <> 'C0005'");
        // The read leaves C0001's existing row with its list 7.
        rows.push_back("C0001|7");
        // C0005's 9 is replaced by its partner value from the demo, and its label file stays
        // (checked below).
        rows.push_back("C0005|4");
        // Sorted to match the ORDER BY 1 in accountRows.
        std::sort(rows.begin(), rows.end());
        return rows;
    }();
    // Only the column after the dot is used, so "C." and "X." give the same read. Running twice
    // over the same data gives the same count and the same rows.
    for (const char* expression : {"C.U_PriceList", "X.U_PriceList"}) {
        EXPECT_EQ(ReadAccDefSLGR(SharedConnString(), Items(), expression), 9) << expression;
        EXPECT_EQ(accountRows(), expected)
            << expression;  // 0, negative and Null not read; "'" in a code read
    }
    EXPECT_EQ(test::Value(Items(), "SELECT LabelName FROM tAccountDef WHERE AccountKey = 'C0005'"),
              "keep.lbl");

    // Only a column name enters the company statement.
    for (const char* expression : {"C", "C.U_PriceList > 0 OR 1=1 --", "C.1abc", "C.U_Price;"})
        EXPECT_THROW(ReadAccDefSLGR(SharedConnString(), Items(), expression), OperationError) << expression;
    // Each rejected expression throws before anything is written: a table letter alone, extra SQL
    // after the column, a column starting with a digit, and a trailing semicolon. The table is
    // unchanged.
    EXPECT_EQ(accountRows(), expected);

    // No partner with a positive value is a complete read.
    useChangedCompany("UPDATE OCRD SET U_PriceList = NULL");
    // With every partner value NULL, the read returns 0 without an error and keeps the existing
    // rows.
    EXPECT_EQ(ReadAccDefSLGR(SharedConnString(), Items(), "C.U_PriceList"), 0);
    EXPECT_EQ(accountRows(), expected);
}

TEST_F(AccountDefs, ATextFieldGivesOnlyItsPositiveNumbersAndItsWords) {
    // A text field of the partners, which the company compares with 0 as
    // text: zero however written, negative and blank values are not read, as
    // for a number field; a word still gives its partner a row without a
    // price list.
    test::Exec(Items(), "DELETE FROM tAccountDef");
    // Values for eight partners. Every partner not named here gets NULL.
    useChangedCompany(
        "UPDATE OCRD SET U_Region = CASE CardCode WHEN 'C0001' THEN '5' WHEN 'C0002' THEN '0' "
        "WHEN 'C0003' THEN '-2' WHEN 'C0004' THEN '' WHEN 'C0006' THEN ' ' WHEN 'C0007' THEN 'North' "
        "WHEN 'C0008' THEN '0.0' WHEN 'C0009' THEN '00' ELSE NULL END");
    // Of the values set, only '5' and 'North' pass. '0', '0.0', '00', '-2', '' and ' ' are
    // dropped, as are the NULLs.
    EXPECT_EQ(ReadAccDefSLGR(SharedConnString(), Items(), "C.U_Region"), 2);
    // '5' becomes list 5, and the word 'North' gives C0007 a row with an empty list.
    EXPECT_EQ(accountRows(), (std::vector<std::string>{"C0001|5", "C0007|"}));
}

TEST_F(AccountDefs, ReadCommandMessages) {
    test::Exec(Items(), "DELETE FROM tAccountDef");
    frmAccDef form;
    form.Show();
    // The handler sees every form shown. The reader dialog is recognised by its txtFldExpr box,
    // and any other form is left alone.
    ui.onShowForm([&](QWidget& w, bool) {
        auto* reader = w.findChild<QLineEdit*>("txtFldExpr");
        if (!reader) return;
        forms::Form f(&w);
        // "C" alone has no column, so this click raises the first message. The valid expression
        // after it performs the read.
        f.control("txtFldExpr").setText("C");
        qobject_cast<QPushButton*>(f.control("cmdFromSBO").widget())->click();
        f.control("txtFldExpr").setText("C.U_PriceList");
        qobject_cast<QPushButton*>(f.control("cmdFromSBO").widget())->click();
        qobject_cast<QPushButton*>(f.control("cmdOK").widget())->click();
    });
    // One OK for each message box: the error and the end of the read.
    ui.queueAnswer(forms::MsgAnswer::OK);
    ui.queueAnswer(forms::MsgAnswer::OK);
    // Opens the reader dialog. The handler does both reads, then clicks OK.
    form.cmdFromSBO_Click();
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[0].text, "לא הוגדר שדה מקור");
    EXPECT_EQ(ui.messages()[1].text, "הקריאה הסתיימה");
    EXPECT_EQ(ui.messages()[1].icon, forms::MsgIcon::Information);
    // The grid shows the rows read, ordered by partner.
    EXPECT_EQ(form.VSAccountDef().Rows() - 1, 9);
    // Row 0 is the header, so row 1 is the first definition read.
    EXPECT_EQ(form.VSAccountDef().TextMatrix(1, 1), "C0005");
    // OK saved the expression of the last read in the settings under AccDef/FldExpr.
    EXPECT_EQ(GetSetting(shared().AppRegName, "AccDef", "FldExpr", ""), "C.U_PriceList");
}

TEST_F(AccountDefs, AddDeleteAndLabelFiles) {
    test::Exec(
        Items(),
        "DELETE FROM tAccountDef; INSERT INTO tAccountDef (AccountKey, LabelName) VALUES ('C0002', 'a.lbl')");
    frmAccDef form;
    form.Show();
    forms::Grid& g = form.VSAccountDef();
    const auto count = [&] { return test::Value(Items(), "SELECT count(*) FROM tAccountDef"); };
    // The first add creates key "00000000". The second add finds that key taken and adds nothing,
    // with no message (checked below).
    form.cmdAddAccount_Click();
    form.cmdAddAccount_Click();  // the new row's key is taken: nothing added
    EXPECT_EQ(count(), "2");
    // Defaults of a new row: label "c:\mylabel.lbl", FldID 0, FldMaxLen 0, and a NULL Label2Name,
    // shown as "null" by ifnull.
    EXPECT_EQ(test::Value(Items(),
                          "SELECT LabelName || '|' || FldID || '|' || FldMaxLen || '|' || "
                          "ifnull(Label2Name, 'null') FROM tAccountDef WHERE AccountKey = '00000000'"),
              "c:\\mylabel.lbl|0|0|null");
    // "00000000" sorts before "C0002", so it is row 1 and C0002 is row 2.
    EXPECT_EQ(g.TextMatrix(1, 1), "00000000");
    EXPECT_TRUE(ui.messages().empty());

    // The file dialog's filter follows the label program; Cancel keeps the cell.
    struct Case {
        int16_t code;
        const char* pattern;
    } cases[] = {{2, "*.lab"}, {4, "*.btw"}, {5, "*.lbl"}, {7, "*.lbl"}, {6, ""}};
    // Each case sets the label program, queues a file, and presses the button in row 2, column 3
    // (C0002's label). Code 6 gives no filter.
    for (const auto& c : cases) {
        form.LabelSoftType = c.code;
        ui.queueFile("/labels/" + std::to_string(c.code) + ".x");
        form.VSAccountDef_CellButtonClick(2, 3);
        const std::string filter = ui.fileDialogs().back().filter;
        if (*c.pattern)
            EXPECT_NE(filter.find(c.pattern), std::string::npos) << c.code << " " << filter;
        else
            EXPECT_EQ(filter, "") << c.code;
    }
    // Each case wrote its file over the last, so the file from code 6, the last case, remains.
    EXPECT_EQ(test::Value(Items(), "SELECT LabelName FROM tAccountDef WHERE AccountKey = 'C0002'"),
              "/labels/6.x");
    // nullopt answers the file dialog as Cancel. Column 6 holds the second label file.
    ui.queueFile(std::nullopt);
    form.VSAccountDef_CellButtonClick(2, 6);
    ui.queueFile("/labels/second.lbl");
    form.VSAccountDef_CellButtonClick(2, 6);
    EXPECT_EQ(test::Value(Items(), "SELECT Label2Name FROM tAccountDef WHERE AccountKey = 'C0002'"),
              "/labels/second.lbl");
    // A Cancel after a pick keeps the stored file.
    ui.queueFile(std::nullopt);
    form.VSAccountDef_CellButtonClick(2, 6);
    EXPECT_EQ(test::Value(Items(), "SELECT Label2Name FROM tAccountDef WHERE AccountKey = 'C0002'"),
              "/labels/second.lbl");

    // Delete: No keeps, Yes deletes the current row.
    g.SetRow(1);
    ui.queueAnswer(forms::MsgAnswer::No);
    // Answering No keeps both rows.
    form.DelAccountDef_Click();
    EXPECT_EQ(count(), "2");
    ui.queueAnswer(forms::MsgAnswer::Yes);
    form.DelAccountDef_Click();
    // Yes deleted row 1, the "00000000" row, so only C0002 is left.
    EXPECT_EQ(Rows(Items(), "SELECT AccountKey FROM tAccountDef"), std::vector<std::string>{"C0002"});
}

TEST_F(AccountDefs, LayoutWithAndWithoutTheCompany) {
    test::Exec(Items(), "DELETE FROM tAccountDef; INSERT INTO tAccountDef (AccountKey) VALUES ('C0002')");
    for (int16_t lang : {0, 1}) {
        // LangIndex 0 and 1, run once each.
        shared().LangIndex = lang;
        frmAccDef form;
        // Assigned before Show, so the price-list column is filled from the company's OPLN table.
        form.FillGridPriceListCombo = [](std::string& list) { return FillGridPriceListCombo(list); };
        form.Show();
        forms::Grid& g = form.VSAccountDef();
        // Each list gives "|#" plus number, ";", number, " - " and name. For example, list 1 named
        // "Base" gives "|#1;1 - Base".
        std::string expected;
        for (const auto& row :
             Rows(Demo(), "SELECT ListNum || ';' || ListNum || ' - ' || ListName FROM OPLN ORDER BY ListNum"))
            expected += "|#" + row;
        EXPECT_EQ(g.ColComboList(2), expected);
        // Fixed Hebrew texts in both languages.
        EXPECT_EQ(g.TextMatrix(0, 4), "שדה בדיקה");
        EXPECT_EQ(g.TextMatrix(0, 6), "קובץ מדבקה חלופי");
        EXPECT_EQ(g.ColComboList(4), "|#0;ללא|#1;קוד פריט|#2;בר-קוד");
        EXPECT_EQ(g.ColWidth(3), 5000);
        // The list's number is what the row stores.
        if (lang == 0) {
            ASSERT_GT(g.Rows(), 1);
            // Writing 3 to the cell stores PriceList 3 at once. This is done only in the first
            // language, since there is only one row to change.
            g.SetTextMatrix(1, 2, "3");
            EXPECT_EQ(test::Value(Items(), "SELECT PriceList FROM tAccountDef ORDER BY AccountKey LIMIT 1"), "3");
        }
    }
    // No company: the list stays empty, the rest of the layout is done.
    shared().ConnServer = (folder.path() / "none.db").string();
    frmAccDef form;
    form.FillGridPriceListCombo = [](std::string& list) { return FillGridPriceListCombo(list); };
    form.Show();
    // With no company file, the price-list column stays empty, while the other columns and headers
    // are still set.
    EXPECT_EQ(form.VSAccountDef().ColComboList(2), "");
    EXPECT_EQ(form.VSAccountDef().ColComboList(3), "...");
    EXPECT_EQ(form.VSAccountDef().TextMatrix(0, 5), "אורך");
}

TEST_F(AccountDefs, RenamedKeysAndLongPaths) {
    test::Exec(Items(),
               "DELETE FROM tAccountDef; INSERT INTO tAccountDef (AccountKey, LabelName) VALUES "
               "('C0002', 'a.lbl'), ('C0003', 'b.lbl')");
    frmAccDef form;
    form.Show();
    forms::Grid& g = form.VSAccountDef();
    form.cmdAddAccount_Click();
    ASSERT_EQ(g.TextMatrix(1, 1), "00000000");
    // The new row renamed, then another added.
    g.SetTextMatrix(1, 1, "C0001");
    // After the rename, "00000000" is free again, so this add succeeds.
    form.cmdAddAccount_Click();
    EXPECT_EQ(Rows(Items(), "SELECT AccountKey FROM tAccountDef ORDER BY 1"),
              (std::vector<std::string>{"00000000", "C0001", "C0002", "C0003"}));
    // The renamed row kept its default label file.
    EXPECT_EQ(test::Value(Items(), "SELECT LabelName FROM tAccountDef WHERE AccountKey = 'C0001'"),
              "c:\\mylabel.lbl");

    // A key that another row holds: the error is shown and the stored key stays.
    const int row = g.FindRow("C0002", 1, 1, true, true);
    ASSERT_GT(row, 0);
    // SetTextMatrix throws on the duplicate key, and the cell goes back to the stored key.
    EXPECT_ANY_THROW(g.SetTextMatrix(row, 1, "C0003"));
    EXPECT_EQ(g.TextMatrix(row, 1), "C0002");
    EXPECT_EQ(Rows(Items(), "SELECT AccountKey FROM tAccountDef ORDER BY 1"),
              (std::vector<std::string>{"00000000", "C0001", "C0002", "C0003"}));

    // A label path longer than the field's 50 characters is reported, and the
    // cell shows the stored path.
    const std::string longPath = "/labels/" + std::string(70, 'x') + ".lbl";
    // 8 + 70 + 4 = 82 characters, which is over the field's 50.
    ui.queueFile(longPath);
    // OK for the critical box that reports the path as too long.
    ui.queueAnswer(forms::MsgAnswer::OK);
    form.VSAccountDef_CellButtonClick(row, 3);
    const std::string stored =
        test::Value(Items(), "SELECT LabelName FROM tAccountDef WHERE AccountKey = 'C0002'");
    // The long path is not stored, and the cell shows the old "a.lbl" again.
    EXPECT_EQ(stored, "a.lbl");
    EXPECT_EQ(g.TextMatrix(row, 3), stored);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_NE(ui.messages()[0].text.find("too small"), std::string::npos);
    EXPECT_EQ(ui.messages()[0].icon, forms::MsgIcon::Critical);
}

TEST_F(AccountDefs, PrintsTheDefinitionsUnderTheirDocumentName) {
    frmAccDef form;
    form.Show();
    // Set two seconds back, which gives a margin for the job file's time.
    const auto since = std::filesystem::file_time_type::clock::now() - std::chrono::seconds(2);
    ASSERT_TRUE(form.cmdPrintAltKeys_Click(false, "OrvilabPDF"));
    // The document name's blanks become "_" in the job name. The wait polls for up to 600 × 100
    // ms.
    const std::filesystem::path pdf = test::WaitForPdfJob("Customer_Definitions", since);
    ASSERT_FALSE(pdf.empty()) << "no PDF in " << test::PdfFolder();
    // Removing the job leaves the PDF folder as it was before the test.
    std::filesystem::remove(pdf);
}

TEST_F(AccountDefs, PickerInEnglish) {
    // 1 is English: the title and the table names below are the English texts.
    shared().LangIndex = 1;
    ui.onShowForm([&](QWidget& w, bool) {
        auto& form = dynamic_cast<frmSelectUFD&>(w);
        forms::Form f = form.form();
        EXPECT_EQ(w.windowTitle().toStdString(), "Select a field");
        EXPECT_EQ(comboItems(f.control("CmbSelectTable")),
                  (std::vector<std::string>{"Items", "Biz partners", "Document headers", "Document lines"}));
        EXPECT_EQ(f.control("CmbSelectTable").listIndex(), 3);
        form.cmdOK_Click();
    });
    // Index 3 is document lines, code 4. OK takes its first field.
    EXPECT_EQ(SelectUFDField(owner, 3, true), (UFDFieldChoice{4, "U_LotRemark"}));
}

TEST_F(AccountDefs, PartnerPageOnlyFromTheFirstColumn) {
    test::Exec(Items(),
               "DELETE FROM tAccountDef; INSERT INTO tAccountDef (AccountKey) VALUES ('C0002'), ('C0003')");
    frmAccDef form;
    std::vector<std::string> opened;
    // The hook records keys, so no page is opened.
    form.OpenCardHTML = [&](const std::string& key) { opened.push_back(key); };
    form.Show();
    // A real size and show() give the cells on-screen rectangles for visualRect. processEvents
    // below completes the layout.
    form.resize(900, 500);
    form.show();
    forms::Grid& g = form.VSAccountDef();
    QApplication::processEvents();
    // Model row 1 holds C0003. Only one of the three double-clicked cells gives an open, and it
    // gives only one.
    for (int col : {1, 3, 0}) {
        const QPoint at = g.visualRect(g.Model().index(1, col)).center();
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, at);
    }
    EXPECT_EQ(opened, std::vector<std::string>{"C0003"});
}

TEST_F(AccountDefs, ReadingWithoutTheCompanyIsReported) {
    // The path points to a file that does not exist, so the read cannot reach the company.
    shared().ConnServer = (folder.path() / "none.db").string();
    test::Exec(Items(), "DELETE FROM tAccountDef");
    frmAccDef form;
    form.Show();
    ui.onShowForm([&](QWidget& w, bool) {
        forms::Form f(&w);
        // Acts only on the reader dialog.
        if (!f.has("txtFldExpr")) return;
        f.control("txtFldExpr").setText("C.U_PriceList");
        qobject_cast<QPushButton*>(f.control("cmdFromSBO").widget())->click();
        // Cancel after the failed read saves no expression.
        qobject_cast<QPushButton*>(f.control("cmdCancel").widget())->click();
    });
    ui.queueAnswer(forms::MsgAnswer::OK);
    ui.queueAnswer(forms::MsgAnswer::OK);
    form.cmdFromSBO_Click();
    ASSERT_EQ(ui.messages().size(), 2u);
    // The failure is shown as critical, and the end message still follows it.
    EXPECT_EQ(ui.messages()[0].icon, forms::MsgIcon::Critical);
    EXPECT_EQ(ui.messages()[1].text, "הקריאה הסתיימה");
    // Only the header row: nothing was read.
    EXPECT_EQ(form.VSAccountDef().Rows(), 1);
    // Cancel kept the saved expression (none).
    EXPECT_EQ(GetSetting(shared().AppRegName, "AccDef", "FldExpr", "<none>"), "<none>");
}
