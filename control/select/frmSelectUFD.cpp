/*
 * A picker for a user field of one of four company tables. Form_Load selects the preset table
 * while loading_ holds back the table change handler, then RefreshFields reads that table's CUFD
 * rows into the field combo. The fields are also kept in fieldChoices_, whose index matches the
 * combo position. OK returns the entry at the combo's index, while Cancel, closing the window or
 * OK with no field give an empty choice. SelectUFDField reuses one picker per owner.
 */
#include "control/select/frmSelectUFD.h"

#include "control/data/ConnString.h"
#include "control/data/Convert.h"
#include "control/data/Shared.h"
#include "control/select/SelectForms.h"
#include "platform/ado/Connection.h"
#include "platform/forms/CurrentUi.h"
#include "platform/forms/Events.h"
#include "platform/forms/FormBuilder.h"
#include "platform/forms/RightToLeft.h"
#include "platform/forms/Units.h"

namespace orvi {

namespace {

using K = CtlKind;

// clang-format off
const ControlDef kDesign[] = {
    {K::Label, "Label1", -1, -1, 3300, 150, 1200, 285, "בחר טבלה:", "Select table:"},
    {K::Combo, "CmbSelectTable", -1, -1, 120, 120, 3100, 315, "", "",
     "פריטים;לקוחות/ספקים;כותרות מסמכי שיווק;שורות במסמכי שיווק"},
    {K::Label, "Label2", -1, -1, 3300, 580, 1200, 285, "בחר שדה:", "Select field:"},
    {K::Combo, "cmbSelectField", -1, -1, 120, 550, 3100, 315, ""},
    {K::Text, "txtFieldName", -1, -1, 120, 980, 3100, 315, ""},
    {K::Button, "cmdOK", -1, -1, 2400, 1500, 1200, 375, "אישור", "OK"},
    {K::Button, "cmdCancel", -1, -1, 120, 1500, 1200, 375, "ביטול", "Cancel"},
};
// clang-format on

constexpr int kListTimeout = 15;

}  // namespace

// Table numbers 1 to 4 name the company tables whose TableID is looked up in CUFD; other numbers
// give "".
std::string UFDTableName(int16_t table) {
    switch (table) {
        case 1:
            return "OITM";
        case 2:
            return "OCRD";
        case 3:
            return "OINV";
        case 4:
            return "INV1";
        default:
            return "";
    }
}

std::string UFDTablePrefix(int16_t table) {
    switch (table) {
        case 1:
            return "I";
        case 2:
            return "C";
        case 3:
            return "H";
        case 4:
            return "L";
        default:
            return "";
    }
}

frmSelectUFD::frmSelectUFD(QWidget* parent) : QDialog(parent) {
    forms::SetUpForm(*this, "frmSelectUFD", 4700, 2300);
}

void frmSelectUFD::build() {
    forms::RebuildForm(*this, "בחירת שדה", kDesign);
    forms::Control tables = form().control("CmbSelectTable");
    // The item data of list positions 0 to 3 is the table number 1 to 4 that RefreshFields passes
    // on.
    for (int i = 0; i < 4; ++i) tables.setItemData(i, i + 1);
    forms::OnChange(this, "CmbSelectTable", -1, [this] { CmbSelectTable_Click(); });
    forms::OnChange(this, "cmbSelectField", -1, [this] { cmbSelectField_Click(); });
    forms::OnClicks(this,
                    {{"cmdOK", &frmSelectUFD::cmdOK_Click}, {"cmdCancel", &frmSelectUFD::cmdCancel_Click}});
}

UFDFieldChoice frmSelectUFD::Show(int16_t preset, bool allowChange) {
    UFDPresetIndex = preset;
    UFDAllowChange = allowChange;
    // Each pick starts from nothing: an earlier pick is never handed back.
    UFDChoice = {};
    build();
    Form_Load();
    // Set before showing, so a window closed without OK or Cancel reads as Rejected.
    setResult(QDialog::Rejected);
    CurrentUi().showForm(*this, true);
    // Closing the window is a Cancel.
    if (result() != QDialog::Accepted) UFDChoice = {};
    return UFDChoice;
}

void frmSelectUFD::Form_Load() {
    SetEnglishTexts();
    forms::Control tables = form().control("CmbSelectTable");
    // Choosing the table reads its fields once; the handler is held back so
    // that the list is read only here.
    loading_ = true;
    IgnoringErrors([&] {
        // A preset outside the list falls back to the first table. For example, preset 7 with four
        // tables selects position 0.
        const int position = UFDPresetIndex >= 0 && UFDPresetIndex < tables.listCount() ? UFDPresetIndex : 0;
        tables.setProperty("ListIndex", Variant(static_cast<int16_t>(position)));
    });
    loading_ = false;
    IgnoringErrors([&] { RefreshFields(); });
    // The table is locked only after its fields have been read.
    if (!UFDAllowChange) IgnoringErrors([&] { tables.setProperty("Enabled", Variant(false)); });
}

void frmSelectUFD::SetEnglishTexts() {
    forms::Form f = form();
    if (!SwitchToEnglish(f, "Select a field")) return;
    IgnoringErrors([&] {
        FillComboFromList(f.control("CmbSelectTable"), "Items;Biz partners;Document headers;Document lines",
                          "1;2;3;4");
    });
}

void frmSelectUFD::CmbSelectTable_Click() {
    if (!loading_) RefreshFields();
}
void frmSelectUFD::cmbSelectField_Click() {
    RefreshFieldName();
}

void frmSelectUFD::RefreshFields() {
    forms::Form f = form();
    forms::Control fields = f.control("cmbSelectField");
    fields.clear();
    fieldChoices_.clear();
    f.control("txtFieldName").setText("");
    forms::Control tables = f.control("CmbSelectTable");
    const int chosen = tables.listIndex();
    // With no table chosen, the field list and the name box stay empty.
    if (chosen < 0) return;
    FillCmbField(static_cast<int16_t>(tables.itemData(chosen)));
    // The first field is preselected, and its name is shown by RefreshFieldName.
    if (fields.listCount() > 0) fields.setProperty("ListIndex", Variant(int16_t{0}));
    RefreshFieldName();
}

void frmSelectUFD::FillCmbField(int16_t table) {
    // A failure (no connection, a failing statement) ends it silently with
    // what was added so far.
    IgnoringErrors([&] {
        // Each table change opens a new connection with a 15-unit timeout.
        ado::Connection company = OpenCompanyConnection(SharedConnString(), kListTimeout);
        ado::Recordset rs =
            company.openRecordset("SELECT TableID, FieldID, AliasID, Descr FROM CUFD WHERE TableID = " +
                                  company.textLiteral(UFDTableName(table)) + " ORDER BY FieldID");
        // An empty result returns here, leaving the lists empty as RefreshFields cleared them.
        if (rs.eof()) return;
        forms::Control fields = form().control("cmbSelectField");
        fields.clear();
        fieldChoices_.clear();
        for (; !rs.eof(); rs.moveNext()) {
            const std::string description = NzTrimStr(rs.field("Descr"));
            // A field without a description is added neither to the combo nor to fieldChoices_, so
            // the two stay aligned. For example, with three fields and the second one blank, combo
            // positions 0 and 1 hold the first and the third field.
            if (description.empty()) continue;
            const int row = fields.addItem(description);
            fields.setItemData(row, rs.field("FieldID").toLong());
            // The stored field name is "U_" followed by the field's AliasID, so the field has that
            // name in the table.
            fieldChoices_.push_back({table, "U_" + rs.field("AliasID").toString()});
        }
    });
}

void frmSelectUFD::RefreshFieldName() {
    forms::Form f = form();
    f.control("txtFieldName").setText("");
    const int i = f.control("cmbSelectField").listIndex();
    // Guards against a combo position with no matching entry in fieldChoices_.
    if (i >= 0 && i < static_cast<int>(fieldChoices_.size()))
        f.control("txtFieldName").setText(fieldChoices_[i].FieldName);
}

void frmSelectUFD::cmdOK_Click() {
    const int i = form().control("cmbSelectField").listIndex();
    // OK with no field chosen returns {0, ""}, like Cancel.
    UFDChoice = i >= 0 && i < static_cast<int>(fieldChoices_.size()) ? fieldChoices_[i] : UFDFieldChoice{};
    accept();
}

void frmSelectUFD::cmdCancel_Click() {
    UFDChoice = {};
    reject();
}

UFDFieldChoice SelectUFDField(QWidget& owner, int16_t preset, bool allowChange) {
    // Only a direct child counts as the owner's picker; the first call creates it, and later calls
    // reuse it.
    auto* form = owner.findChild<frmSelectUFD*>(QString(), Qt::FindDirectChildrenOnly);
    if (!form) form = new frmSelectUFD(&owner);  // owned by the owner
    return form->Show(preset, allowChange);
}

}  // namespace orvi
