/*
 * Builds the document-type picker from a fixed control table and binds its grid to a hidden data
 * control. That control reads qSelectDocTypes from the main database and writes edits back to
 * tDocTypes by DocType. Show always runs build, then Form_Load, then hands the form to the current
 * UI, so every show starts from fresh controls and a fresh read. Form_Load sets the headings,
 * hides the key column and leaves only columns 2 and 3 editable. The two tick buttons change only
 * column 2. Most steps sit in IgnoringErrors, so one failing step does not stop the ones after it.
 */
#include "control/select/frmDocType.h"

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
    {K::Grid, "VSDocTypes", -1, -1, 120, 120, 5760, 4200, ""},
    {K::Data, "DataDocType", -1, -1, 120, 4340, 1200, 0, ""},
    {K::Button, "cmdAllDocTypes", -1, -1, 4380, 4450, 1500, 375, "סמן את כולם", "Select all"},
    {K::Button, "cmdNoDocTypes", -1, -1, 2780, 4450, 1500, 375, "בטל את כולם", "Select none"},
    {K::Button, "cmdClose", -1, -1, 120, 4450, 1500, 375, "סגור", "Close"},
};
// clang-format on

}  // namespace

frmDocType::frmDocType(QWidget* parent) : QDialog(parent) {
    forms::SetUpForm(*this, "frmDocType", 6000, 5100);
}

// Dereferences findChild without a check, so build must already have created the control; the same
// holds for DataDocType.
forms::Grid& frmDocType::VSDocTypes() {
    return *findChild<forms::Grid*>("VSDocTypes");
}
forms::DataControl& frmDocType::DataDocType() {
    return *findChild<forms::DataControl*>("DataDocType");
}

void frmDocType::build() {
    // Must run before anything uses VSDocTypes or DataDocType, since those look the controls up by
    // name.
    forms::RebuildForm(*this, "בחירת סוגי מסמכים לשליפה", kDesign);
    forms::BindToHiddenData(VSDocTypes(), DataDocType());
    DataDocType().SetRecordSource("qSelectDocTypes");
    DataDocType().SetBaseTable("tDocTypes", {"DocType"});
    forms::OnClicks(this, {{"cmdAllDocTypes", &frmDocType::cmdAllDocTypes_Click},
                           {"cmdNoDocTypes", &frmDocType::cmdNoDocTypes_Click},
                           {"cmdClose", &frmDocType::cmdClose_Click}});
}

void frmDocType::Show() {
    build();
    Form_Load();
    CurrentUi().showForm(*this, true);
}

void frmDocType::Form_Load() {
    SetEnglishTexts();
    forms::Grid& g = VSDocTypes();
    IgnoringErrors([&] { g.SetErrorTitle(LangText(1)); });
    IgnoringErrors([&] {
        DataDocType().SetDatabaseName(LocalDbPath(shared().DBPath, MainDBFileName));
        DataDocType().Refresh();
    });
    // Each entry gives a column, its alignment and its heading; only column 1 follows the
    // language's grid alignment, while -1 is passed for the others.
    const ColumnHead heads[] = {{1, LangGridAlign(), 7}, {2, -1, 27}, {3, -1, 28}};
    SetColumnHeads(g, heads);
    // The type's key is read with the row, for its ticks to be written back.
    IgnoringErrors([&] { g.SetColHidden(4, true); });
    // Sizes columns 1 to 3 to their contents after the heads are set, so the headings count in the
    // width.
    IgnoringErrors([&] { g.AutoSize(1, 3); });
    // Column 1 stays read-only; only the two tick columns take edits.
    IgnoringErrors([&] { AllowEditing(g, {2, 3}); });
}

void frmDocType::SetEnglishTexts() {
    SwitchToEnglish(form(), "Select document types");
}

void frmDocType::cmdAllDocTypes_Click() {
    // Only column 2 is ticked; column 3 keeps whatever each row had.
    IgnoringErrors([&] { TickAllRows(VSDocTypes(), 2, true); });
}
void frmDocType::cmdNoDocTypes_Click() {
    IgnoringErrors([&] { TickAllRows(VSDocTypes(), 2, false); });
}
void frmDocType::cmdClose_Click() {
    reject();
}

}  // namespace orvi
