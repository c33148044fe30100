/*
 * Runs the read of partners' price lists from the company server. The field expression lives in
 * txtFldExpr: it is loaded from the settings store when the form opens and saved back only on OK.
 * cmdFromSBO_Click hands the expression to ReadAccDefSLGR together with the shared connection
 * string and the items database path.
 */
#include "control/select/frmAccDefFromSBO.h"

#include "control/data/ConnString.h"
#include "control/data/CtrlSetting.h"
#include "control/data/LocalDbFiles.h"
#include "control/data/Shared.h"
#include "control/select/ReadAccDefSLGR.h"
#include "control/select/SelectForms.h"
#include "control/select/frmSelectUFD.h"
#include "platform/forms/CurrentUi.h"
#include "platform/forms/Events.h"
#include "platform/forms/FormBuilder.h"
#include "platform/forms/Units.h"

namespace orvi {

namespace {

using K = CtlKind;

// clang-format off
const ControlDef kDesign[] = {
    {K::Label, "LblFldDesc", -1, -1, 2700, 150, 2600, 285, "השדה המכיל את קוד המחירון:", "Price list code from:"},
    {K::Text, "txtFldExpr", -1, -1, 600, 120, 2000, 315, ""},
    {K::Image, "ImgPRM", -1, -1, 120, 120, 400, 315, "", "", nullptr, nullptr, -1, "…"},
    {K::Button, "cmdFromSBO", -1, -1, 2700, 700, 2600, 375, "קרא הגדרות מ-SBO", "Read definitions from SBO"},
    {K::Button, "cmdOK", -1, -1, 1400, 1300, 1200, 375, "אישור", "OK"},
    {K::Button, "cmdCancel", -1, -1, 120, 1300, 1200, 375, "ביטול", "Cancel"},
};
// clang-format on

void fieldSetting(uint8_t mode, forms::Control box) {
    // Stores the text of the box under section "AccDef" and key "FldExpr", with an empty default;
    // the mode picks save or load.
    SetGetCtrlSetting(mode, shared().AppRegName, "AccDef", "FldExpr", box, kKindText, Variant(""), nullptr);
}

void message(const std::string& text, forms::MsgIcon icon, const std::string& title) {
    CurrentUi().msgBox(text, forms::MsgButtons::OK, icon, title);
}

}  // namespace

frmAccDefFromSBO::frmAccDefFromSBO(QWidget* parent) : QDialog(parent) {
    forms::SetUpForm(*this, "frmAccDefFromSBO", 5500, 2000);
}

void frmAccDefFromSBO::build() {
    forms::RebuildForm(*this, "קריאת הגדרות לקוח מתוך שלגרין", kDesign);
    forms::OnClicks(this, {{"ImgPRM", &frmAccDefFromSBO::ImgPRM_Click},
                           {"cmdFromSBO", &frmAccDefFromSBO::cmdFromSBO_Click},
                           {"cmdOK", &frmAccDefFromSBO::cmdOK_Click},
                           {"cmdCancel", &frmAccDefFromSBO::cmdCancel_Click}});
}

void frmAccDefFromSBO::Show() {
    build();
    Form_Load();
    CurrentUi().showForm(*this, true);
}

void frmAccDefFromSBO::Form_Load() {
    // A failing English layout or settings read leaves the form usable with whatever it already
    // shows.
    IgnoringErrors([&] { SetEnglishTexts(); });
    IgnoringErrors([&] { fieldSetting(kLoadFromStore, form().control("txtFldExpr")); });
}

void frmAccDefFromSBO::SetEnglishTexts() {
    SwitchToEnglish(form(), "Get BP definitions from SBO");
}

void frmAccDefFromSBO::ImgPRM_Click() {
    // The picker's table prefix, a point and the field name form the expression; a result of three
    // characters or fewer leaves the box as it was.
    const UFDFieldChoice choice = SelectUFDField(*this, 1, false);
    const std::string expression = UFDTablePrefix(choice.Table) + "." + choice.FieldName;
    if (expression.size() > 3) form().control("txtFldExpr").setText(expression);
}

void frmAccDefFromSBO::cmdFromSBO_Click() {
    ReportingTo("תקלה", [this] {
        const std::string expression = form().control("txtFldExpr").text();
        // Fewer than three characters cannot hold a prefix, a point and a name, so nothing is
        // read.
        if (expression.size() < 3) {
            message("לא הוגדר שדה מקור", forms::MsgIcon::Critical, "שגיאה");
            return;
        }
        // An error of the reading is shown; the closing message follows it.
        ReportingTo("שגיאה", [&] {
            ReadAccDefSLGR(SharedConnString(), LocalDbPath(shared().DBPath, ItemsDBFileName), expression);
        });
        message("הקריאה הסתיימה", forms::MsgIcon::Information, "הודעה");
    });
}

void frmAccDefFromSBO::cmdOK_Click() {
    // Saving happens only on OK; Cancel leaves the stored expression as it was.
    IgnoringErrors([&] { fieldSetting(kSaveToStore, form().control("txtFldExpr")); });
    accept();
}

void frmAccDefFromSBO::cmdCancel_Click() {
    reject();
}

}  // namespace orvi
