#include "control/select/frmDocType.h"

#include "control/data/LangText.h"
#include "control/data/LocalDbFiles.h"
#include "control/data/Shared.h"
#include "control/select/SelectForms.h"
#include "platform/forms/CurrentUi.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/Events.h"
#include "platform/forms/FormBuilder.h"
#include "platform/forms/GridControl.h"
#include "platform/forms/RightToLeft.h"

namespace orvi {

namespace {

using K = CtlKind;
using forms::CellSetting;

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
    setObjectName("frmDocType");
    setProperty("orviForm", true);
    setModal(true);
    forms::setDesignGeometry(this, 0, 0, 6000, 5100);
}

forms::Grid& frmDocType::VSDocTypes() {
    return *findChild<forms::Grid*>("VSDocTypes");
}
forms::DataControl& frmDocType::DataDocType() {
    return *findChild<forms::DataControl*>("DataDocType");
}

void frmDocType::build() {
    setWindowTitle(QString::fromUtf8("בחירת סוגי מסמכים לשליפה"));
    setLayoutDirection(Qt::RightToLeft);
    forms::ClearControls(this);
    forms::BuildControls(this, kDesign);
    form().control("DataDocType").setProperty("Visible", Variant(false));
    VSDocTypes().SetDataSource(&DataDocType());
    DataDocType().SetRecordSource("qSelectDocTypes");
    DataDocType().SetBaseTable("tDocTypes", {"DocType"});
    forms::OnClick(this, "cmdAllDocTypes", -1, [this] { cmdAllDocTypes_Click(); });
    forms::OnClick(this, "cmdNoDocTypes", -1, [this] { cmdNoDocTypes_Click(); });
    forms::OnClick(this, "cmdClose", -1, [this] { cmdClose_Click(); });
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
    IgnoringErrors([&] { g.SetColAlignment(1, LangGridAlign()); });
    const int texts[] = {0, 7, 27, 28};
    for (int c = 1; c <= 3; ++c) IgnoringErrors([&] { g.SetTextMatrix(0, c, LangText(texts[c])); });
    // The type's key is read with the row, for its ticks to be written back.
    IgnoringErrors([&] { g.SetColHidden(4, true); });
    IgnoringErrors([&] { g.AutoSize(1, 3); });
    IgnoringErrors([&] {
        g.SetEditable(true);
        g.SetColEditable(2, true);
        g.SetColEditable(3, true);
    });
}

void frmDocType::SetEnglishTexts() {
    if (shared().LangIndex <= 0) return;
    forms::Form f = form();
    IgnoringErrors([&] { f.self().setCaption("Select document types"); });
    IgnoringErrors([&] { EnglishLayout(f); });
}

void frmDocType::tickAll(bool ticked) {
    IgnoringErrors([&] {
        forms::Grid& g = VSDocTypes();
        if (g.Rows() > g.FixedRows())
            g.SetCell(CellSetting::Checked, g.FixedRows(), 2,
                      Variant(static_cast<int16_t>(ticked ? forms::kChecked : forms::kUnchecked)),
                      g.Rows() - 1);
    });
}

void frmDocType::cmdAllDocTypes_Click() {
    tickAll(true);
}
void frmDocType::cmdNoDocTypes_Click() {
    tickAll(false);
}
void frmDocType::cmdClose_Click() {
    reject();
}

}  // namespace orvi
