/*
 * Drives the alternate items dialog over tAlterKeys of the items database. Form_Load only points
 * the hidden data control at the database. Rows appear when CmdShowAlterKeys_Click builds a query
 * from two filter pairs and the sort choices and loads it through RefreshWithSource. The grid then
 * lets the user edit columns 3 and 4, set one alternate barcode on the selected rows, delete the
 * current row or print the list.
 */
#include "control/select/frmAlterItems.h"

#include "control/data/GridCaptions.h"
#include "control/data/LangText.h"
#include "control/data/LocalDbFiles.h"
#include "control/data/Shared.h"
#include "control/select/EditQueries.h"
#include "control/select/SelectForms.h"
#include "control/select/SelectGrids.h"
#include "platform/forms/CurrentUi.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/Events.h"
#include "platform/forms/FormBuilder.h"
#include "platform/forms/GridControl.h"
#include "platform/forms/RightToLeft.h"
#include "platform/forms/Units.h"

namespace orvi {

namespace {

using K = CtlKind;

// Same order as kEnglishFields, so a list index names the same field in either language.
constexpr const char* kFields = "קוד כרטיס;מפתח פריט;מפתח חליפי;בר-קוד חליפי";
constexpr const char* kEnglishFields = "Card code;Item code;Alt.Code;Alt.Barcode";

// clang-format off
const ControlDef kDesign[] = {
    {K::Label, "Label43", -1, -1, 8400, 150, 1000, 285, "סינון לפי:", "Filter by:"},
    {K::Combo, "cmbAltSearchBy", 0, -1, 6700, 120, 1600, 315, "", "", kFields},
    {K::Label, "Label44", -1, -1, 5600, 150, 1000, 285, "ערך מדויק:", "Value:"},
    {K::Text, "txtAltSearchValue", 0, -1, 3400, 120, 2100, 315, ""},
    {K::Label, "Label45", -1, -1, 8400, 530, 1000, 285, "וגם לפי:", "And by:"},
    {K::Combo, "cmbAltSearchBy", 1, -1, 6700, 500, 1600, 315, "", "", kFields},
    {K::Label, "Label46", -1, -1, 5600, 530, 1000, 285, "ערך מדויק:", "Value:"},
    {K::Text, "txtAltSearchValue", 1, -1, 3400, 500, 2100, 315, ""},
    {K::Label, "Label35", -1, -1, 8400, 910, 1000, 285, "מיון לפי:", "Sort by:"},
    {K::Combo, "cmbAltSortBy", -1, -1, 6700, 880, 1600, 315, "", "", kFields},
    {K::Label, "Label42", -1, -1, 5600, 910, 1000, 285, "מיון בסדר:", "Sort order:"},
    {K::Combo, "cmbAltSortOrder", -1, -1, 4400, 880, 1100, 315, "", "", "עולה;יורד"},
    {K::Button, "CmdShowAlterKeys", -1, -1, 1200, 480, 2000, 375, "הצגה / מיון שורות ", "Show lines"},
    {K::Grid, "VSAlterKeys", -1, -1, 120, 1400, 9300, 4600, ""},
    {K::Data, "DataAlterKeys", -1, -1, 120, 6100, 1200, 0, ""},
    {K::Text, "txtAltBarCode", -1, -1, 7400, 6180, 2000, 315, ""},
    {K::Button, "cmdSetAltBar", -1, -1, 5600, 6150, 1700, 375, "הצב ברקוד חליפי", "Set Alt. Barcode"},
    {K::Button, "DelAccountDef", -1, -1, 3900, 6150, 1500, 375, "מחק שורה", "Delete line"},
    {K::Button, "cmdPrintAltKeys", -1, -1, 2200, 6150, 1500, 375, "הדפס", "Print"},
    {K::Button, "cmdClose", -1, -1, 120, 6150, 1500, 375, "סגור", "Close"},
};
// clang-format on

}  // namespace

frmAlterItems::frmAlterItems(QWidget* parent) : QDialog(parent) {
    forms::SetUpForm(*this, "frmAlterItems", 9600, 6700);
}

forms::Grid& frmAlterItems::VSAlterKeys() {
    return *findChild<forms::Grid*>("VSAlterKeys");
}
forms::DataControl& frmAlterItems::DataAlterKeys() {
    return *findChild<forms::DataControl*>("DataAlterKeys");
}

void frmAlterItems::build() {
    forms::RebuildForm(*this, "פריטים חלופיים", kDesign);
    forms::BindToHiddenData(VSAlterKeys(), DataAlterKeys());
    // The data control identifies rows of tAlterKeys by AccountKey and ItemKey together.
    DataAlterKeys().SetBaseTable("tAlterKeys", {"AccountKey", "ItemKey"});
    forms::OnClicks(this, {{"CmdShowAlterKeys", &frmAlterItems::CmdShowAlterKeys_Click},
                           {"cmdSetAltBar", &frmAlterItems::cmdSetAltBar_Click},
                           {"DelAccountDef", &frmAlterItems::DelAccountDef_Click},
                           {"cmdClose", &frmAlterItems::cmdClose_Click}});
    forms::OnClick(this, "cmdPrintAltKeys", -1, [this] { cmdPrintAltKeys_Click(); });
}

void frmAlterItems::Show() {
    build();
    Form_Load();
    CurrentUi().showForm(*this, true);
}

void frmAlterItems::Form_Load() {
    SetEnglishTexts();
    IgnoringErrors([&] { VSAlterKeys().SetErrorTitle(LangText(1)); });
    // No record source is set here, so the grid stays empty until the user shows the lines.
    DataAlterKeys().SetDatabaseName(LocalDbPath(shared().DBPath, ItemsDBFileName));
    // LoadSettings, when set, is handed the form after the database is assigned.
    if (LoadSettings) LoadSettings(form());
}

void frmAlterItems::SetEnglishTexts() {
    forms::Form f = form();
    // In Hebrew the designed texts stay, and nothing below runs.
    if (!SwitchToEnglish(f, "Alternate items")) return;
    IgnoringErrors([&] { SetAlterItemsCaptions(VSAlterKeys()); });
    // The two search combos form a control array with indexes 0 and 1.
    for (int i : {0, 1})
        IgnoringErrors([&] { FillComboFromList(f.control("cmbAltSearchBy", i), kEnglishFields); });
    IgnoringErrors([&] { FillComboFromList(f.control("cmbAltSortBy"), kEnglishFields); });
    IgnoringErrors([&] { FillComboFromList(f.control("cmbAltSortOrder"), "Up;Down"); });
}

void frmAlterItems::CmdShowAlterKeys_Click() {
    ReportingTo(LangText(1), [this] {
        forms::Form f = form();
        std::array<AltFilter, 2> filters;
        for (int i : {0, 1})
            filters[i] = {f.control("cmbAltSearchBy", i).listIndex(),
                          f.control("txtAltSearchValue", i).text()};
        const std::string q = BuildAlterKeysQuery(filters, f.control("cmbAltSortBy").listIndex(),
                                                  f.control("cmbAltSortOrder").listIndex());
        // On a failed read the grid keeps its previous rows, and the error is shown under
        // LangText(1).
        RefreshWithSource(DataAlterKeys(), q);
        forms::Grid& g = VSAlterKeys();
        // Captions and editable columns are set again after each load of the rows.
        SetAlterItemsCaptions(g);
        AllowEditing(g, {3, 4});
    });
}

void frmAlterItems::cmdSetAltBar_Click() {
    // A failure ends the step silently; rows already set stay set.
    IgnoringErrors([&] {
        const std::string barcode = form().control("txtAltBarCode").text();
        if (barcode.empty()) return;
        forms::Grid& g = VSAlterKeys();
        // Only selected data rows get the barcode in column 4.
        for (int row = g.FixedRows(); row < g.Rows(); ++row)
            if (g.IsSelected(row)) g.SetTextMatrix(row, 4, barcode);
    });
}

void frmAlterItems::DelAccountDef_Click() {
    IgnoringErrors([&] {
        if (!CurrentUi().ask(LangText(41), LangText(30))) return;
        forms::Grid& g = VSAlterKeys();
        if (g.Row() < g.FixedRows()) return;
        // The grid row minus one is the data row, so grid row 3 deletes data row 2; only the grid
        // is refreshed afterwards, not the data control.
        DataAlterKeys().DeleteRow(g.Row() - 1);
        g.Refresh();
    });
}

bool frmAlterItems::cmdPrintAltKeys_Click(bool showDialog, const std::string& printer) {
    bool printed = false;
    // Any print failure yields false.
    IgnoringErrors([&] { printed = VSAlterKeys().PrintGrid("Alternate items", showDialog, printer); });
    return printed;
}

void frmAlterItems::cmdClose_Click() {
    // reject closes the dialog with a rejected result.
    reject();
}

}  // namespace orvi
