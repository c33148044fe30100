#include "control/card/frmLogon.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <exception>

#include "platform/forms/CurrentUi.h"
#include "control/data/LangText.h"
#include "control/card/RightToLeft.h"
#include "control/data/ConnString.h"
#include "control/data/CtrlSetting.h"
#include "control/data/Shared.h"
#include "platform/forms/Units.h"
#include "platform/forms/Widgets.h"

namespace orvi {

namespace {

// Design of the form in twips, Hebrew: labels to the right of their boxes.
constexpr int32_t kFormWidth = 5520;
constexpr int32_t kFormHeight = 3780;

struct Field {
    int label;  // element of lblStep3
    const char* box;
    const char* hebrew;
    const char* english;
};
// From the top: server, user, password, database.
constexpr Field kFields[] = {{2, "txtConnServer", "שרת נתונים:", "Server:"},
                             {0, "txtConnUID", "משתמש:", "User:"},
                             {1, "txtConnPWD", "סיסמה:", "Password:"},
                             {3, "txtConnDatabase", "בסיס נתונים:", "Database:"}};

// Places a widget at its designed position and size (twips of its parent).
void place(QWidget* w, int32_t left, int32_t top, int32_t width, int32_t height) {
    w->setGeometry(forms::twipsToPixels(left), forms::twipsToPixels(top), forms::twipsToPixels(width),
                   forms::twipsToPixels(height));
}

template <typename W>
W* make(QWidget* parent, const std::string& name, int32_t left, int32_t top, int32_t width, int32_t height) {
    auto* w = new W(parent);  // owned by its parent, as Qt widgets are
    w->setObjectName(QString::fromStdString(name));
    place(w, left, top, width, height);
    return w;
}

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

    auto* frame = make<QGroupBox>(this, "Frame1", 120, 60, 5280, 2040);
    int32_t top = 300;
    for (const auto& f : kFields) {
        auto* label = make<forms::Label>(frame, forms::arrayElementName("lblStep3", f.label), 3720, top + 30,
                                         1440, 285);
        label->setText(QString::fromUtf8(f.hebrew));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        forms::Control(label).setTag(f.english);
        auto* box = make<QLineEdit>(frame, f.box, 240, top, 3360, 315);
        if (std::string(f.box) == "txtConnPWD") {
            // The password shows as a row of "*".
            box->setEchoMode(QLineEdit::Password);
            box->setStyleSheet("lineedit-password-character: 42");
        }
        top += 420;
    }

    const struct {
        const char* name;
        const char* hebrew;
        const char* english;
        int32_t left;
        void (frmLogon::*handler)();
    } buttons[] = {{"cmdOK", "אישור", "OK", 3960, &frmLogon::cmdOK_Click},
                   {"CmdCheck", "בדיקה", "Test", 2160, &frmLogon::CmdCheck_Click},
                   {"cmdCancel", "ביטול", "Cancel", 360, &frmLogon::cmdCancel_Click}};
    for (const auto& b : buttons) {
        auto* button = make<QPushButton>(this, b.name, b.left, 2280, 1200, 420);
        button->setText(QString::fromUtf8(b.hebrew));
        button->setAutoDefault(false);
        forms::Control(button).setTag(b.english);
        connect(button, &QPushButton::clicked, this, b.handler);
    }

    auto* message = make<forms::Label>(this, "LblMsg", 120, 2880, 5280, 600);
    message->setText(QString::fromUtf8("מומלץ לבצע בדיקה לאחר שינוי ערכי ההתחברות!"));
    message->setAlignment(Qt::AlignCenter);
    forms::Control(message).setTag("Please test connection after any change");
}

void frmLogon::Show(bool modal) {
    if (!loaded_) {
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
    if (shared().LangIndex <= 0) return;
    auto f = form();
    f.self().setCaption("Connection to Sap Business One");
    f.self().setProperty("RightToLeft", Variant(false));
    const auto controls = f.controls();
    MirrorControls(controls, f.self().width(), std::nullopt);
    SetCaptionsFromTags(controls, std::nullopt);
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
        ado::Connection connection = OpenCompanyConnection(connString, 10);
        connection.openRecordset("SELECT * FROM CINF").close();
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
    for (const auto& b : bindings)
        SetGetCtrlSetting(mode, shared().AppRegName, "Params", b.key, f.control(b.box), kKindText, Variant(),
                          nullptr);
}

void frmLogon::CmdCheck_Click() {
    try {
        const bool good = ConnIsGood();
        form().control("LblMsg").setCaption(LangText(good ? 2 : 3));
    } catch (const std::exception& e) {
        reportError(e);
    }
}

void frmLogon::cmdOK_Click() {
    try {
        auto f = form();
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
        SetGetRegConnParams(1);
        CurrentUi().msgBox(LangText(86), forms::MsgButtons::OK, forms::MsgIcon::Information, "Notice");
        Unload();
    } catch (const std::exception& e) {
        reportError(e);
    }
}

void frmLogon::cmdCancel_Click() {
    Unload();
}

void frmLogon::Unload() {
    loaded_ = false;
    hide();
}

void frmLogon::reject() {
    cmdCancel_Click();
}

void frmLogon::closeEvent(QCloseEvent* event) {
    loaded_ = false;
    QDialog::closeEvent(event);
}

void ShowLogonForm(std::unique_ptr<frmLogon>& slot, bool modal) {
    // An unloaded form comes back as designed, as a form that is loaded anew.
    if (!slot || (!slot->IsLoaded() && !slot->isVisible())) slot = std::make_unique<frmLogon>();
    slot->Show(modal);
}

}  // namespace orvi
