/*
 * Drives the account definitions dialog. build lays out the controls from kDesign and wires their
 * events. Form_Load points the hidden data control at tAccountDef of the items database and reads
 * kSource, and ReArrangeAccGrid then sets headers, widths, drop-downs and editable columns. Every
 * action that changes the rows refreshes the data control and calls ReArrangeAccGrid again.
 * SetBaseTable names the hidden RowKey as the row key of tAccountDef for the data control.
 */
#include "control/select/frmAccDef.h"

#include <filesystem>

#include "control/data/LabelProgramChoice.h"
#include "control/data/LangText.h"
#include "control/data/LocalDbFiles.h"
#include "control/data/Shared.h"
#include "control/select/SelectForms.h"
#include "control/select/SelectGrids.h"
#include "control/select/frmAccDefFromSBO.h"
#include "platform/forms/CurrentUi.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/Events.h"
#include "platform/forms/FormBuilder.h"
#include "platform/forms/GridControl.h"
#include "platform/forms/Units.h"
#include "platform/settings/SettingsStore.h"

namespace orvi {

namespace {

using K = CtlKind;

// clang-format off
const ControlDef kDesign[] = {
    {K::Grid, "VSAccountDef", -1, -1, 120, 120, 11000, 5000, ""},
    {K::Data, "DataAccountDef", -1, -1, 120, 5200, 1200, 0, ""},
    {K::Button, "cmdAddAccount", -1, -1, 9300, 5250, 1800, 375, "הוסף הגדרת כרטיס", "Add a line"},
    {K::Button, "DelAccountDef", -1, -1, 7400, 5250, 1800, 375, "מחק הגדרת כרטיס", "Delete line"},
    {K::Button, "cmdFromSBO", -1, -1, 5500, 5250, 1800, 375, "קרא הגדרות מ-SBO", "Read from SBO"},
    {K::PictureButton, "cmdPrintAltKeys", -1, -1, 4900, 5220, 450, 450, "הדפס", "Print", nullptr, nullptr, -1, "⎙"},
    {K::Button, "cmdClose", -1, -1, 120, 5250, 1500, 375, "סגור", "Close"},
    {K::Dialog, "ComDlg1", -1, -1, 2000, 5250, 480, 480, ""},
    {K::Image, "imgCell", -1, -1, 2600, 5250, 300, 300, "", "", nullptr, nullptr, -1, "ℹ"},
};
// clang-format on

// The row's own number is read as its key (hidden), so that the partner code
// itself can be corrected in the grid.
const char* const kSource =
    "Select AccountKey, PriceList, LabelName, FldID, FldMaxLen, Label2Name, rowid As RowKey From tAccountDef "
    "Order By AccountKey";
// Column 0 is the row selector, so the seventh selected column, RowKey, lands in grid column 7.
constexpr int kRowKeyCol = 7;

}  // namespace

frmAccDef::frmAccDef(QWidget* parent) : QDialog(parent) {
    forms::SetUpForm(*this, "frmAccDef", 11300, 5900);
}

// Looks up the control by object name; valid only after build has created it.
forms::Grid& frmAccDef::VSAccountDef() {
    return *findChild<forms::Grid*>("VSAccountDef");
}
forms::DataControl& frmAccDef::DataAccountDef() {
    return *findChild<forms::DataControl*>("DataAccountDef");
}

void frmAccDef::build() {
    forms::RebuildForm(*this, "הגדרות לקוח/ספק", kDesign);
    // imgCell stays hidden: it only holds the picture that ReArrangeAccGrid puts in the selector
    // column.
    form().control("imgCell").setProperty("Visible", Variant(false));
    forms::BindToHiddenData(VSAccountDef(), DataAccountDef());
    DataAccountDef().SetBaseTable("tAccountDef", {"RowKey"});
    forms::OnClicks(this, {{"cmdAddAccount", &frmAccDef::cmdAddAccount_Click},
                           {"DelAccountDef", &frmAccDef::DelAccountDef_Click},
                           {"cmdFromSBO", &frmAccDef::cmdFromSBO_Click},
                           {"cmdClose", &frmAccDef::cmdClose_Click}});
    forms::OnClick(this, "cmdPrintAltKeys", -1, [this] { cmdPrintAltKeys_Click(); });
    forms::OnCellButtonClick(this, "VSAccountDef",
                             [this](int row, int col) { VSAccountDef_CellButtonClick(row, col); });
    forms::OnDblClick(this, "VSAccountDef", [this] { VSAccountDef_DblClick(); });
}

void frmAccDef::Show() {
    build();
    // Without the items database there is nothing to edit: say so rather
    // than open an empty form.
    const std::string items = LocalDbPath(shared().DBPath, ItemsDBFileName);
    // The check comes before Form_Load, so no data control is pointed at a missing file; error
    // 3024 goes to the caller.
    if (!std::filesystem::is_regular_file(items)) throw VbError(3024, "Could not find file '" + items + "'.");
    Form_Load();
    CurrentUi().showForm(*this, true);
}

void frmAccDef::Form_Load() {
    SetEnglishTexts();
    IgnoringErrors([&] { VSAccountDef().SetErrorTitle(LangText(1)); });
    forms::DataControl& data = DataAccountDef();
    data.SetDatabaseName(LocalDbPath(shared().DBPath, ItemsDBFileName));
    data.SetRecordSource(kSource);
    // A failing Refresh is not caught here and propagates out of Show before the form is
    // displayed.
    data.Refresh();
    ReArrangeAccGrid();
}

void frmAccDef::SetEnglishTexts() {
    SwitchToEnglish(form(), "Customer/Supplier definitions");
}

void frmAccDef::ReArrangeAccGrid() {
    forms::Grid& g = VSAccountDef();
    // Each step is wrapped on its own, so one failing column setting leaves the rest of the layout
    // applied.
    IgnoringErrors([&] { g.SetColWidth(0, 300); });
    struct Column {
        int col;
        std::string header;
        int32_t width;
        int alignment;
    };
    // The headers of columns 4 to 6 are fixed Hebrew texts; the others come from LangText.
    const Column columns[] = {
        {1, LangText(10), 2000, LangGridAlign()},
        {2, LangText(25), 2000, LangGridAlign()},
        {3, LangText(26), 5000, 1},
        {4, "שדה בדיקה", 2000, 7},
        {5, "אורך", 500, 7},
        {6, "קובץ מדבקה חלופי", 5000, 1},
    };
    for (const Column& c : columns) {
        IgnoringErrors([&] { g.SetTextMatrix(0, c.col, c.header); });
        IgnoringErrors([&] { g.SetColWidth(c.col, c.width); });
        IgnoringErrors([&] {
            if (c.col == 2) {
                std::string list;
                // An unset callback, or one that returns false, leaves column 2 without a list.
                if (FillGridPriceListCombo && FillGridPriceListCombo(list)) g.SetColComboList(2, list);
            } else if (c.col == 3 || c.col == 6) {
                // These are the same two columns that VSAccountDef_CellButtonClick answers.
                g.SetColComboList(c.col, "...");
            } else if (c.col == 4) {
                FillCmbLabelFieldInGrid();
            }
        });
        IgnoringErrors([&] { g.SetColAlignment(c.col, c.alignment); });
    }
    IgnoringErrors([&] { g.SetColHidden(kRowKeyCol, true); });
    IgnoringErrors([&] { AllowEditing(g, {1, 2, 3, 4, 5, 6}); });
    IgnoringErrors([&] { ShowRowPicture(g, form().control("imgCell").property("Picture")); });
}

void frmAccDef::FillCmbLabelFieldInGrid() {
    // The same Hebrew texts in both languages.
    IgnoringErrors([&] { VSAccountDef().SetColComboList(4, "|#0;ללא|#1;קוד פריט|#2;בר-קוד"); });
}

void frmAccDef::cmdAddAccount_Click() {
    IgnoringErrors([&] {
        // One statement: a key already taken adds nothing and leaves nothing
        // pending.
        DataAccountDef().Execute(
            "INSERT INTO tAccountDef (AccountKey, LabelName, FldID, FldMaxLen, Label2Name) "
            "VALUES ('00000000', 'c:\\mylabel.lbl', 0, 0, Null)");
    });
    // The layout is applied again after every refresh of the rows.
    IgnoringErrors([&] { DataAccountDef().Refresh(); });
    ReArrangeAccGrid();
}

void frmAccDef::DelAccountDef_Click() {
    IgnoringErrors([&] {
        // A declined question returns before anything is deleted.
        if (!CurrentUi().ask(LangText(41), LangText(30))) return;
        forms::Grid& g = VSAccountDef();
        if (g.Row() < g.FixedRows()) return;
        // The grid row minus one is the data row: grid row 3 deletes data row 2.
        DataAccountDef().DeleteRow(g.Row() - 1);
        DataAccountDef().Refresh();
        ReArrangeAccGrid();
    });
}

void frmAccDef::cmdFromSBO_Click() {
    IgnoringErrors([&] {
        // Only direct children are searched, so one reader dialog is made per form and reused on
        // later clicks.
        auto* reader = findChild<frmAccDefFromSBO*>(QString(), Qt::FindDirectChildrenOnly);
        if (!reader) reader = new frmAccDefFromSBO(this);  // owned by this form
        reader->Show();
    });
    // Reloads after the reader closes, so price lists it wrote show in the grid.
    IgnoringErrors([&] { DataAccountDef().Refresh(); });
    ReArrangeAccGrid();
}

bool frmAccDef::cmdPrintAltKeys_Click(bool showDialog, const std::string& printer) {
    bool printed = false;
    // A failed print returns false instead of raising.
    IgnoringErrors([&] { printed = VSAccountDef().PrintGrid("Customer Definitions", showDialog, printer); });
    return printed;
}

void frmAccDef::cmdClose_Click() {
    reject();
}

void frmAccDef::VSAccountDef_CellButtonClick(int row, int col) {
    // Only the two label file columns open the file dialog.
    if (col != 3 && col != 6) return;
    const std::string path = SelectLabelFile(LabelSoftType, CurrentUi());
    // An empty path means no file was chosen, and the cell is left alone.
    if (path.empty()) return;
    // A path the field cannot hold is reported under the form's error title;
    // the cell then shows the stored value.
    ReportingTo(LangText(1), [&] { VSAccountDef().SetTextMatrix(row, col, path); });
}

void frmAccDef::VSAccountDef_DblClick() {
    IgnoringErrors([&] {
        forms::Grid& g = VSAccountDef();
        // Only a double click in the selector column of a data row acts; column 1 holds the
        // partner code that is passed on.
        if (g.MouseCol() != 0 || g.Row() < g.FixedRows()) return;
        if (OpenCardHTML) OpenCardHTML(g.TextMatrix(g.Row(), 1));
    });
}

}  // namespace orvi
