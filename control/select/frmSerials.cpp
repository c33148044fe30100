/*
 * Shows the serial rows of one document line, read from the tTempLineSerials table in the local
 * temporary document database and filtered by the WizFileID, HeadNumber and LineNum held in the
 * shared state. Show rebuilds the form from kDesign, binds the grid to the hidden data control and
 * wires the buttons; Form_Load then fills the labels, points the data control at the database and
 * query, and hands over to RearrangeDocLines, which refreshes and lays out the grid. Adding and
 * deleting rows change the data first and then call RearrangeDocLines again, while the two tick
 * buttons only set column 5 of every row.
 */
#include "control/select/frmSerials.h"

#include <exception>

#include "control/data/LangText.h"
#include "control/data/LocalDbFiles.h"
#include "control/data/Shared.h"
#include "control/select/SelectForms.h"
#include "control/select/SelectGrids.h"
#include "platform/forms/CurrentUi.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/Events.h"
#include "platform/forms/FormBuilder.h"
#include "platform/forms/GridControl.h"
#include "platform/jet/Database.h"

namespace orvi {

namespace {

using K = CtlKind;

// clang-format off
const ControlDef kDesign[] = {
    {K::Label, "lblReference1", -1, -1, 6600, 120, 2200, 285, "מסמך:", "Document:"},
    {K::Label, "lblLineNum", -1, -1, 4300, 120, 2200, 285, "שורה:", "Line:"},
    {K::Label, "lblItemKey", -1, -1, 120, 120, 4100, 285, "פריט:", "Item:"},
    {K::Grid, "VSDocLines", -1, -1, 120, 500, 8760, 3500, ""},
    {K::Data, "DataDocLines", -1, -1, 120, 4020, 1200, 0, ""},
    {K::Button, "CmdAllLines", -1, -1, 7380, 4100, 1500, 375, "סמן את כולם", "Select all"},
    {K::Button, "cmdNoneLines", -1, -1, 5780, 4100, 1500, 375, "בטל את כולם", "Select none"},
    {K::Button, "cmdAddLine", -1, -1, 4180, 4100, 1500, 375, "הוסף שורה", "Add a line"},
    {K::Button, "DelAccountDef", -1, -1, 2580, 4100, 1500, 375, "מחק שורה", "Delete line"},
    {K::Button, "cmdClose", -1, -1, 120, 4100, 1500, 375, "סגור", "Close"},
};
// clang-format on

}  // namespace

frmSerials::frmSerials(QWidget* parent) : QDialog(parent) {
    forms::SetUpForm(*this, "frmSerials", 9000, 4800);
}

forms::Grid& frmSerials::VSDocLines() {
    return *findChild<forms::Grid*>("VSDocLines");
}
forms::DataControl& frmSerials::DataDocLines() {
    return *findChild<forms::DataControl*>("DataDocLines");
}

void frmSerials::build() {
    forms::RebuildForm(*this, "מספרים סידוריים לשורה", kDesign);
    forms::BindToHiddenData(VSDocLines(), DataDocLines());
    DataDocLines().SetBaseTable("tTempLineSerials", {"RecID"});
    forms::OnClicks(this, {{"cmdAddLine", &frmSerials::cmdAddLine_Click},
                           {"DelAccountDef", &frmSerials::DelAccountDef_Click},
                           {"CmdAllLines", &frmSerials::CmdAllLines_Click},
                           {"cmdNoneLines", &frmSerials::cmdNoneLines_Click},
                           {"cmdClose", &frmSerials::cmdClose_Click}});
}

void frmSerials::Show() {
    // Built again as designed, so the captions the load extends start afresh.
    build();
    // Form_Load must follow build, because it appends to the captions build has just reset and
    // needs the grid-to-data binding build makes.
    Form_Load();
    CurrentUi().showForm(*this, true);
}

std::string frmSerials::BuildDocLinesQuery(const std::string& wizFileId, const std::string& headNumber,
                                           int16_t lineNum) const {
    return "SELECT TL.SuppSerial, TL.IntrSerial, TL.Quantity, TL.Copies, TL.Include, TL.WizFileID, "
           "TL.HeadNumber, TL.LineNum, TL.Number, TL.RecID FROM tTempLineSerials TL Where WizFileID=" +
           wizFileId + " And HeadNumber=" + headNumber + " And LineNum=" + std::to_string(lineNum) +
           " ORDER BY TL.Number";
}

void frmSerials::Form_Load() {
    const SharedState& s = shared();
    // Each step below runs in its own IgnoringErrors, so a missing control or a failed query does
    // not stop the later steps or the layout.
    forms::Form f = form();
    SetEnglishTexts();
    IgnoringErrors([&] {
        forms::Control l = f.control("lblReference1");
        // For example, with SerialReference1 = 1234 the English caption becomes "Document:1234";
        // no blank is added between caption and value.
        l.setCaption(l.caption() + std::to_string(s.SerialReference1));
    });
    IgnoringErrors([&] {
        forms::Control l = f.control("lblLineNum");
        l.setCaption(l.caption() + std::to_string(s.SerialLineNum));
    });
    IgnoringErrors([&] {
        forms::Control l = f.control("lblItemKey");
        l.setCaption(l.caption() + s.SerialItemKey);
    });
    IgnoringErrors([&] { VSDocLines().SetErrorTitle(LangText(1)); });
    IgnoringErrors([&] {
        // The record source is set after the database name, so the query runs against the
        // temporary document file under DBPath.
        DataDocLines().SetDatabaseName(LocalDbPath(s.DBPath, TempDocDBFileName));
        DataDocLines().SetRecordSource(BuildDocLinesQuery(
            std::to_string(s.SerialWizFileID), std::to_string(s.SerialHeadNumber), s.SerialLineNum));
    });
    // Runs even when the steps above failed, so the grid is still laid out.
    RearrangeDocLines();
}

void frmSerials::RearrangeDocLines() {
    forms::Grid& g = VSDocLines();
    // Refreshing first reloads the rows and columns, so Cols() below counts the query's columns.
    IgnoringErrors([&] { DataDocLines().Refresh(); });
    for (int c = 1; c < g.Cols(); ++c) IgnoringErrors([&] { g.SetColAlignment(c, 7); });
    // Columns 1 to 5 carry the first five fields of the query, SuppSerial through Include; column
    // 5 is the Include column the tick buttons set.
    const ColumnHead heads[] = {{1, -1, 75}, {2, -1, 17}, {3, -1, 16}, {4, -1, 18}, {5, -1, 19}};
    SetColumnHeads(g, heads);
    IgnoringErrors([&] { g.AutoSize(1, g.Cols() - 1); });
    // Hides WizFileID, HeadNumber, LineNum, Number and RecID, which the user does not edit but the
    // query needs for filtering, ordering and keying rows.
    for (int c = 6; c < g.Cols(); ++c) IgnoringErrors([&] { g.SetColHidden(c, true); });
    IgnoringErrors([&] { AllowEditing(g, {1, 2, 3, 4, 5}); });
}

void frmSerials::SetEnglishTexts() {
    SwitchToEnglish(form(), "Item serial numbers");
}

void frmSerials::cmdAddLine_Click() {
    try {
        const SharedState& s = shared();
        // The row is written through a recordset on the table, not through the data control, so
        // the grid shows it only after RearrangeDocLines refreshes.
        jet::Recordset rs = DataDocLines().Database().OpenRecordset("tTempLineSerials");
        rs.AddNew();
        rs.SetField("WizFileID", Variant(s.SerialWizFileID));
        rs.SetField("HeadNumber", Variant(s.SerialHeadNumber));
        rs.SetField("LineNum", Variant(s.SerialLineNum));
        // Number orders the rows in the query, and a new row starts with the line number as its
        // Number.
        rs.SetField("Number", Variant(static_cast<int32_t>(s.SerialLineNum)));
        rs.SetField("Quantity", Variant(1.0));
        rs.SetField("Copies", Variant(int16_t{1}));
        rs.SetField("Include", Variant(true));
        rs.Update();
        rs.Close();
    } catch (const std::exception& e) {
        CurrentUi().msgBox(e.what(), forms::MsgButtons::OK, forms::MsgIcon::Critical, "Error");
        // On failure the message is shown and the grid is left as it was.
        return;
    }
    RearrangeDocLines();
}

void frmSerials::DelAccountDef_Click() {
    IgnoringErrors([&] {
        forms::Grid& g = VSDocLines();
        // A row above the first data row, such as a header, is not deleted.
        if (g.Row() < g.FixedRows()) return;
        if (!CurrentUi().ask(LangText(41), LangText(30))) return;
        DataDocLines().DeleteRow(g.Row() - 1);
        RearrangeDocLines();
    });
}

void frmSerials::CmdAllLines_Click() {
    IgnoringErrors([&] { TickAllRows(VSDocLines(), 5, true); });
}
void frmSerials::cmdNoneLines_Click() {
    IgnoringErrors([&] { TickAllRows(VSDocLines(), 5, false); });
}
void frmSerials::cmdClose_Click() {
    reject();
}

}  // namespace orvi
