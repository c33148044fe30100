/*
 * Edits the items of the items database in a grid bound to a hidden data control, which writes
 * changes to tItems by ItemKey. No record source is set when the form is built. The grid stays
 * empty until cmdShowItems_Click builds a query from the filter field, the partial value, the sort
 * field and the sort order, then refreshes with it. Form_Load points the data control at the items
 * database and then calls LoadSettings, if the owner assigned one, to restore the user's saved
 * choices. In English mode, SetEnglishTexts refills the three combos in the same order as the
 * design lists, because only list indexes reach the query.
 */
#include "control/select/frmEditItems.h"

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

// clang-format off
const ControlDef kDesign[] = {
    {K::Label, "Label521", -1, -1, 8400, 150, 1000, 285, "סינון לפי:", "Filter by:"},
    {K::Combo, "cmbItmSearchBy", -1, -1, 6700, 120, 1600, 315, "", "", "מפתח פריט;שם פריט;בר-קוד"},
    {K::Label, "Label522", -1, -1, 5600, 150, 1000, 285, "ערך חלקי:", "Value:"},
    {K::Text, "txtItmSearchValue", -1, -1, 3400, 120, 2100, 315, ""},
    {K::Label, "Label51", -1, -1, 8400, 560, 1000, 285, "מיון לפי:", "Sort by:"},
    {K::Combo, "cmbItmSortBy", -1, -1, 6700, 530, 1600, 315, "", "", "מפתח פריט;שם פריט;בר-קוד"},
    {K::Label, "Label52", -1, -1, 5600, 560, 1000, 285, "מיון בסדר:", "Sort order:"},
    {K::Combo, "cmbItmSortOrder", -1, -1, 4400, 530, 1100, 315, "", "", "עולה;יורד"},
    {K::Button, "cmdShowItems", -1, -1, 1200, 300, 2000, 375, "חיפוש / מיון שורות ", "Show lines"},
    {K::Grid, "VSEditItems", -1, -1, 120, 1000, 9300, 5000, ""},
    {K::Data, "DataEditItems", -1, -1, 120, 6100, 1200, 0, ""},
    {K::Button, "cmdClose", -1, -1, 120, 6150, 1500, 375, "סגור", "Close"},
};
// clang-format on

const char* const kEnglishFields = "Item code;Item name;Bar-code";

}  // namespace

frmEditItems::frmEditItems(QWidget* parent) : QDialog(parent) {
    forms::SetUpForm(*this, "frmEditItems", 9600, 6700);
}

// Dereferences findChild without a check, so build must run first; Show guarantees this order.
forms::Grid& frmEditItems::VSEditItems() {
    return *findChild<forms::Grid*>("VSEditItems");
}
forms::DataControl& frmEditItems::DataEditItems() {
    return *findChild<forms::DataControl*>("DataEditItems");
}

void frmEditItems::build() {
    forms::RebuildForm(*this, "עריכת פריטים", kDesign);
    forms::BindToHiddenData(VSEditItems(), DataEditItems());
    // Edits go to tItems by the item code, which itself stays as it is.
    DataEditItems().SetBaseTable("tItems", {"ItemKey"});
    forms::OnClicks(this, {{"cmdShowItems", &frmEditItems::cmdShowItems_Click},
                           {"cmdClose", &frmEditItems::cmdClose_Click}});
}

void frmEditItems::Show() {
    build();
    Form_Load();
    CurrentUi().showForm(*this, true);
}

void frmEditItems::Form_Load() {
    SetEnglishTexts();
    IgnoringErrors([&] { VSEditItems().SetErrorTitle(LangText(1)); });
    // This is not wrapped in IgnoringErrors, so a failure here leaves Form_Load before the saved
    // settings are loaded.
    DataEditItems().SetDatabaseName(LocalDbPath(shared().DBPath, ItemsDBFileName));
    // LoadSettings is empty unless the owner assigns it; when it is empty, the combos keep their
    // design state.
    if (LoadSettings) LoadSettings(form());
}

void frmEditItems::SetEnglishTexts() {
    forms::Form f = form();
    // When SwitchToEnglish reports false, the captions and combo lists from the design stay as
    // they are.
    if (!SwitchToEnglish(f, "Edit items")) return;
    IgnoringErrors([&] { SetEditItemsCaptions(VSEditItems()); });
    // Entry order must match the design list, because cmdShowItems_Click passes listIndex and not
    // the text; for example, index 1 is the item name in both languages.
    IgnoringErrors([&] { FillComboFromList(f.control("cmbItmSearchBy"), kEnglishFields); });
    IgnoringErrors([&] { FillComboFromList(f.control("cmbItmSortBy"), kEnglishFields); });
    IgnoringErrors([&] { FillComboFromList(f.control("cmbItmSortOrder"), "Up;Down"); });
}

void frmEditItems::cmdShowItems_Click() {
    ReportingTo(LangText(1), [this] {
        forms::Form f = form();
        // The filter value goes in exactly as typed; the field and order choices go in as list
        // positions.
        const std::string q = BuildEditItemsQuery(
            f.control("cmbItmSearchBy").listIndex(), f.control("txtItmSearchValue").text(),
            f.control("cmbItmSortBy").listIndex(), f.control("cmbItmSortOrder").listIndex());
        // Replaces the record source with the new query and reads the rows again.
        RefreshWithSource(DataEditItems(), q);
        forms::Grid& g = VSEditItems();
        // Captions and editable columns are applied again after each refresh, once the grid holds
        // the new result.
        SetEditItemsCaptions(g);
        // Column 1, the item code, is left out, so only the name, unit, barcode and price columns
        // take edits.
        AllowEditing(g, {2, 3, 4, 5});
    });
}

void frmEditItems::cmdClose_Click() {
    reject();
}

}  // namespace orvi
