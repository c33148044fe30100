// The logon form: the four connection values of the company database,
// tested and saved. One instance per card; shown modally by the card's
// connect command and modeless at start-up when the connection test fails.
#pragma once

#include <QDialog>
#include <cstdint>
#include <memory>

#include "platform/forms/Control.h"

namespace orvi {

class frmLogon : public QDialog {
    Q_OBJECT
public:
    explicit frmLogon(QWidget* parent = nullptr);

    // Loads the form when it is not loaded (language, then the shared values
    // into the text boxes) and shows it. A form already on screen is brought
    // to the front, modal or not: it is never shown twice.
    void Show(bool modal);
    bool IsLoaded() const { return loaded_; }
    // True while a connection test runs (away from the GUI thread).
    bool Testing() const { return testing_; }

    void Form_Load();
    void CmdCheck_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

    // True when a connection with the values in the four text boxes opens and
    // reads CINF; otherwise the error is shown and the result is false. The
    // connection is made on a thread of its own: the forms go on answering.
    bool ConnIsGood();
    // Mode 1 saves the four text boxes in section "Params", mode 2 loads them.
    void SetGetRegConnParams(uint8_t mode);

protected:
    void closeEvent(QCloseEvent* event) override;
    // Escape closes the form as Cancel does.
    void reject() override;

private:
    void SetEnglishTexts();
    void Unload();
    forms::Form form() { return forms::Form(this); }

    bool loaded_ = false;
    bool testing_ = false;
};

// The card's one logon form: created on first use, then shown (modal from the
// connect command, modeless at start-up).
void ShowLogonForm(std::unique_ptr<frmLogon>& slot, bool modal);

}  // namespace orvi
