/*
 * Builds the scan-position editor: a grid over qWizFileRanges in the main database, bound to a
 * hidden data control that writes edits back to tWizFileRanges by WizFileID. Show always runs
 * build, then Form_Load, then shows the form, so each show reads the rows again. Form_Load sets
 * the headings, hides the key column and leaves only columns 2 and kFromCol editable. The reset
 * button writes 0 into kFromCol on every row at once and leaves column 2 untouched.
 */
#include "control/select/frmEditRanges.h"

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

namespace orvi {

namespace {

using K = CtlKind;

// clang-format off
const ControlDef kDesign[] = {
    {K::Grid, "VSEditRange", -1, -1, 120, 120, 7000, 3600, ""},
    {K::Data, "DataDocs", -1, -1, 120, 3800, 1200, 0, ""},
    {K::Button, "cmdNoneItems", -1, -1, 5600, 3850, 1500, 375, "אפס את כולם", "Initialize all"},
    {K::Button, "cmdClose", -1, -1, 120, 3850, 1500, 375, "סגור", "Close"},
};
// clang-format on

constexpr int kFromCol = 3;

}  // namespace

frmEditRanges::frmEditRanges(QWidget* parent) : QDialog(parent) {
    forms::SetUpForm(*this, "frmEditRanges", 7300, 4700);
}

// Dereferences findChild without a check, so build must have run first.
forms::Grid& frmEditRanges::VSEditRange() {
    return *findChild<forms::Grid*>("VSEditRange");
}
forms::DataControl& frmEditRanges::DataDocs() {
    return *findChild<forms::DataControl*>("DataDocs");
}

void frmEditRanges::build() {
    // Runs before Form_Load on every Show, because the grid and data control are looked up by name
    // from here on.
    forms::RebuildForm(*this, "הגדרות מיוחדות למסמכים", kDesign);
    forms::BindToHiddenData(VSEditRange(), DataDocs());
    DataDocs().SetRecordSource("qWizFileRanges");
    DataDocs().SetBaseTable("tWizFileRanges", {"WizFileID"});
    forms::OnClicks(this, {{"cmdNoneItems", &frmEditRanges::cmdNoneItems_Click},
                           {"cmdClose", &frmEditRanges::cmdClose_Click}});
}

void frmEditRanges::Show() {
    build();
    Form_Load();
    CurrentUi().showForm(*this, true);
}

void frmEditRanges::Form_Load() {
    SetEnglishTexts();
    forms::Grid& g = VSEditRange();
    IgnoringErrors([&] { g.SetErrorTitle(LangText(1)); });
    IgnoringErrors([&] {
        DataDocs().SetDatabaseName(LocalDbPath(shared().DBPath, MainDBFileName));
        DataDocs().Refresh();
    });
    // Columns 2 and kFromCol get alignment 7, while column 1 follows the language's grid
    // alignment.
    const ColumnHead heads[] = {{1, LangGridAlign(), 4}, {2, 7, 5}, {kFromCol, 7, 6}};
    SetColumnHeads(g, heads);
    // The kind's key is read with the row, for an edit to be written back.
    IgnoringErrors([&] { g.SetColHidden(4, true); });
    IgnoringErrors([&] { g.AutoSize(1, 3); });
    // Column 1 and the hidden key stay read-only; only the two positions can be changed.
    IgnoringErrors([&] { AllowEditing(g, {2, kFromCol}); });
}

void frmEditRanges::SetEnglishTexts() {
    SwitchToEnglish(form(), "Documents special numerators");
}

void frmEditRanges::cmdNoneItems_Click() {
    IgnoringErrors(
        [&] { SetColumnOfAllRows(VSEditRange(), forms::CellSetting::Text, kFromCol, Variant(0)); });
}

void frmEditRanges::cmdClose_Click() {
    reject();
}

}  // namespace orvi
