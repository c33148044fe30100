/*
 * Builds the logon dialog from a twips design table and moves the four connection values between
 * the shared state, the text boxes and the settings store. Show loads the boxes from shared() once
 * per load, and Unload, Escape and closing reset loaded_ so the next Show loads again. Test and OK
 * both go through ConnIsGood, which opens a connection off the GUI thread while testing_ blocks
 * repeat clicks. OK then copies the boxes into shared(), saves them under "Params" and hides the
 * form. ShowLogonForm replaces a finished instance with a new one.
 */
#include "control/card/frmLogon.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <exception>
#include <optional>

#include "platform/forms/CurrentUi.h"
#include "control/card/OffGuiThread.h"
#include "control/data/LangText.h"
#include "platform/forms/RightToLeft.h"
#include "control/data/ConnString.h"
#include "control/data/CtrlSetting.h"
#include "control/data/Shared.h"
#include "platform/forms/Units.h"
#include "platform/settings/SettingsStore.h"
#include "platform/forms/Events.h"
#include "platform/forms/FormBuilder.h"

namespace orvi {

namespace {

// Design of the form in twips, Hebrew: labels to the right of their boxes.
constexpr int32_t kFormWidth = 5520;
constexpr int32_t kFormHeight = 3780;

// Places a widget at its designed position and size (twips of its parent).
void place(QWidget* w, int32_t left, int32_t top, int32_t width, int32_t height) {
    // Each twips value is converted on its own, so position and size round separately.
    w->setGeometry(forms::twipsToPixels(left), forms::twipsToPixels(top), forms::twipsToPixels(width),
                   forms::twipsToPixels(height));
}

using K = CtlKind;

// clang-format off
const ControlDef kDesign[] = {
    {K::Frame, "Frame1", -1, -1, 120, 60, 5280, 2040, ""},
    // From the top: server, user, password, database.
    {K::Label, "lblStep3", 2, -1, 3720, 330, 1440, 285, "שרת נתונים:", "Server:", nullptr, "Frame1"},
    {K::Text, "txtConnServer", -1, -1, 240, 300, 3360, 315, "", "", nullptr, "Frame1"},
    {K::Label, "lblStep3", 0, -1, 3720, 750, 1440, 285, "משתמש:", "User:", nullptr, "Frame1"},
    {K::Text, "txtConnUID", -1, -1, 240, 720, 3360, 315, "", "", nullptr, "Frame1"},
    {K::Label, "lblStep3", 1, -1, 3720, 1170, 1440, 285, "סיסמה:", "Password:", nullptr, "Frame1"},
    {K::Text, "txtConnPWD", -1, -1, 240, 1140, 3360, 315, "", "", nullptr, "Frame1"},
    {K::Label, "lblStep3", 3, -1, 3720, 1590, 1440, 285, "בסיס נתונים:", "Database:", nullptr, "Frame1"},
    {K::Text, "txtConnDatabase", -1, -1, 240, 1560, 3360, 315, "", "", nullptr, "Frame1"},
    {K::Button, "cmdOK", -1, -1, 3960, 2280, 1200, 420, "אישור", "OK"},
    {K::Button, "CmdCheck", -1, -1, 2160, 2280, 1200, 420, "בדיקה", "Test"},
    {K::Button, "cmdCancel", -1, -1, 360, 2280, 1200, 420, "ביטול", "Cancel"},
    {K::Label, "LblMsg", -1, -1, 120, 2880, 5280, 600, "מומלץ לבצע בדיקה לאחר שינוי ערכי ההתחברות!",
     "Please test connection after any change", nullptr, nullptr, 2},
};
// clang-format on

void reportError(const std::exception& e) {
    CurrentUi().msgBox(e.what(), forms::MsgButtons::OK, forms::MsgIcon::Critical, LangText(1));
}

}  // namespace

frmLogon::frmLogon(QWidget* parent) : QDialog(parent) {
    setObjectName("frmLogon");
    setProperty("orviForm", true);
    setWindowTitle(QString::fromUtf8("הגדרות התחברות ל-SAP Business One"));
    setLayoutDirection(Qt::RightToLeft);
    place(this, 0, 0, kFormWidth, kFormHeight);

    // The controls must exist before the lookups below can find the password box and the buttons.
    forms::BuildControls(this, kDesign);
    // The password shows as a row of "*".
    auto* password = findChild<QLineEdit*>("txtConnPWD");
    password->setEchoMode(QLineEdit::Password);
    password->setStyleSheet("lineedit-password-character: 42");
    // With auto-default off, no button becomes the default when focused, so Enter in a text box
    // presses none of them.
    for (auto* button : findChildren<QPushButton*>()) button->setAutoDefault(false);
    forms::OnClick(this, "cmdOK", -1, [this] { cmdOK_Click(); });
    forms::OnClick(this, "CmdCheck", -1, [this] { CmdCheck_Click(); });
    forms::OnClick(this, "cmdCancel", -1, [this] { cmdCancel_Click(); });
}

void frmLogon::Show(bool modal) {
    if (!loaded_) {
        // Form_Load runs once per load, so a form shown again while loaded keeps what the user
        // typed.
        Form_Load();
        loaded_ = true;
    }
    CurrentUi().showForm(*this, modal);
}

void frmLogon::Form_Load() {
    SetEnglishTexts();
    auto f = form();
    const auto& s = shared();
    f.control("txtConnServer").setText(s.ConnServer);
    f.control("txtConnUID").setText(s.ConnUID);
    f.control("txtConnPWD").setText(s.ConnPWD);
    f.control("txtConnDatabase").setText(s.ConnDataBase);
}

void frmLogon::SetEnglishTexts() {
    // A language index of 0 or below keeps the Hebrew design texts.
    if (shared().LangIndex <= 0) return;
    auto f = form();
    f.self().setCaption("Connection to Sap Business One");
    EnglishLayout(f);
}

bool frmLogon::ConnIsGood() {
    try {
        auto f = form();
        // The texts are copied: a leading "." must not change the boxes.
        Variant password(f.control("txtConnPWD").text());
        std::string database = f.control("txtConnDatabase").text();
        int16_t kind = 2;
        const std::string connString = BuildConnString(
            f.control("txtConnServer").text(), f.control("txtConnUID").text(), password, database, kind);
        // The connection waits on the company database: on a thread of its
        // own, while the forms paint and answer. A second Test or OK meanwhile
        // is not taken.
        testing_ = true;
        // Done resets testing_ on every way out of this scope, including an exception from the
        // connection.
        struct Done {
            bool& flag;
            ~Done() { flag = false; }
        } done{testing_};
        // The lambda holds its own copy of the connection string; the connection must open and
        // read CINF for the values to count as good.
        const std::optional<bool> opened = RunOffGuiThread<bool>([connString] {
            ado::Connection connection = OpenCompanyConnection(connString, 10);
            connection.openRecordset("SELECT * FROM CINF").close();
            return true;
        });
        if (!opened) return false;  // the program is closing
        // On success the message already reads as a good test, before the caller sets its own.
        f.control("LblMsg").setCaption(LangText(2));
        return true;
    } catch (const std::exception& e) {
        reportError(e);
        return false;
    }
}

void frmLogon::SetGetRegConnParams(uint8_t mode) {
    auto f = form();
    const struct {
        const char* box;
        const char* key;
    } bindings[] = {{"txtConnServer", "ConnServer"},
                    {"txtConnUID", "ConnUID"},
                    {"txtConnPWD", "ConnPWD"},
                    {"txtConnDatabase", "ConnDataBase"}};
    // The four values with one read or one write of the store.
    SettingsStore store(shared().AppRegName);
    // Each box is bound to its key in section "Params" with no default and no file.
    for (const auto& b : bindings)
        SetGetCtrlSetting(mode, shared().AppRegName, "Params", b.key, f.control(b.box), kKindText, Variant(),
                          nullptr, &store);
    // Only a save writes the store back; a load only reads it.
    if (mode == kSaveToStore) store.save();
}

void frmLogon::CmdCheck_Click() {
    // Ignored while a test runs, since the GUI goes on answering during it.
    if (testing_) return;
    try {
        const bool good = ConnIsGood();
        form().control("LblMsg").setCaption(LangText(good ? 2 : 3));
    } catch (const std::exception& e) {
        reportError(e);
    }
}

void frmLogon::cmdOK_Click() {
    if (testing_) return;
    try {
        auto f = form();
        // A failed test leaves shared() and the store untouched.
        if (!ConnIsGood()) {
            f.control("LblMsg").setCaption(LangText(3));
            return;
        }
        f.control("LblMsg").setCaption(LangText(2));
        auto& s = shared();
        s.ConnServer = f.control("txtConnServer").text();
        s.ConnUID = f.control("txtConnUID").text();
        s.ConnPWD = f.control("txtConnPWD").text();
        s.ConnDataBase = f.control("txtConnDatabase").text();
        // Mode 1 saves the values just copied into shared() from the boxes.
        SetGetRegConnParams(1);
        CurrentUi().msgBox(LangText(86), forms::MsgButtons::OK, forms::MsgIcon::Information, "Notice");
        // Hides only after the notice is dismissed; an exception anywhere above leaves the form
        // open.
        Unload();
    } catch (const std::exception& e) {
        reportError(e);
    }
}

void frmLogon::cmdCancel_Click() {
    Unload();
}

void frmLogon::Unload() {
    // Cleared so the next Show reloads the boxes from shared().
    loaded_ = false;
    hide();
}

// Escape goes through Cancel, so the dialog only hides and is reset as Cancel leaves it.
void frmLogon::reject() {
    cmdCancel_Click();
}

void frmLogon::closeEvent(QCloseEvent* event) {
    // Closing from the title bar resets loaded_ as Unload does.
    loaded_ = false;
    QDialog::closeEvent(event);
}

void ShowLogonForm(std::unique_ptr<frmLogon>& slot, bool modal) {
    // An unloaded form comes back as designed, as a form that is loaded anew.
    // A form still testing its values is the one in use, even when closed.
    if (!slot || (!slot->IsLoaded() && !slot->isVisible() && !slot->Testing()))
        slot = std::make_unique<frmLogon>();
    slot->Show(modal);
}

}  // namespace orvi
