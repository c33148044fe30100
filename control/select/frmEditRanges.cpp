#include "control/select/frmEditRanges.h"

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
#include "platform/forms/Units.h"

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
    setObjectName("frmEditRanges");
    setProperty("orviForm", true);
    setModal(true);
    forms::setDesignGeometry(this, 0, 0, 7300, 4700);
}

forms::Grid& frmEditRanges::VSEditRange() {
    return *findChild<forms::Grid*>("VSEditRange");
}
forms::DataControl& frmEditRanges::DataDocs() {
    return *findChild<forms::DataControl*>("DataDocs");
}

void frmEditRanges::build() {
    setWindowTitle(QString::fromUtf8("הגדרות מיוחדות למסמכים"));
    setLayoutDirection(Qt::RightToLeft);
    forms::ClearControls(this);
    forms::BuildControls(this, kDesign);
    form().control("DataDocs").setProperty("Visible", Variant(false));
    VSEditRange().SetDataSource(&DataDocs());
    DataDocs().SetRecordSource("qWizFileRanges");
    DataDocs().SetBaseTable("tWizFileRanges", {"WizFileID"});
    forms::OnClick(this, "cmdNoneItems", -1, [this] { cmdNoneItems_Click(); });
    forms::OnClick(this, "cmdClose", -1, [this] { cmdClose_Click(); });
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
    IgnoringErrors([&] { g.SetColAlignment(1, LangGridAlign()); });
    IgnoringErrors([&] { g.SetColAlignment(2, 7); });
    IgnoringErrors([&] { g.SetColAlignment(3, 7); });
    const int texts[] = {0, 4, 5, 6};
    for (int c = 1; c <= 3; ++c) IgnoringErrors([&] { g.SetTextMatrix(0, c, LangText(texts[c])); });
    // The kind's key is read with the row, for an edit to be written back.
    IgnoringErrors([&] { g.SetColHidden(4, true); });
    IgnoringErrors([&] { g.AutoSize(1, 3); });
    IgnoringErrors([&] {
        g.SetEditable(true);
        g.SetColEditable(2, true);
        g.SetColEditable(kFromCol, true);
    });
}

void frmEditRanges::SetEnglishTexts() {
    if (shared().LangIndex <= 0) return;
    forms::Form f = form();
    IgnoringErrors([&] { f.self().setCaption("Documents special numerators"); });
    IgnoringErrors([&] { EnglishLayout(f); });
}

void frmEditRanges::cmdNoneItems_Click() {
    IgnoringErrors([&] {
        forms::Grid& g = VSEditRange();
        if (g.Rows() > g.FixedRows())
            g.SetCell(forms::CellSetting::Text, g.FixedRows(), kFromCol, Variant(0), g.Rows() - 1);
    });
}

void frmEditRanges::cmdClose_Click() {
    reject();
}

}  // namespace orvi
