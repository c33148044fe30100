// The main card: one tab control with ten tabs holding every control of the
// system's main window, a stop button, a status line and a progress bar. The
// launcher hosts it and calls it through its public interface (InitCard,
// CommandLine, FillCmbDocNumber, FillComboDefaultTab); a host page may hand it
// start-up options as named elements.
#pragma once

#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "control/card/CardProgress.h"
#include "control/card/CardServices.h"
#include "platform/forms/Control.h"
#include "platform/variant/Variant.h"

class QTabWidget;

namespace orvi {

class MainCard;
class frmLogon;

// The procedures start-up and FillCmbDocNumber call on in other parts of the
// system, one hook each. The card wires every one that exists; a hook left
// empty skips its step (the company steps and the label definition are
// wired where they are written). Tests replace hooks.
// One header of the temporary document database as the document list shows it.
struct DocReference {
    Variant reference;
    Variant number;
    Variant kind;  // WizFileID
};

struct CardStartupHooks {
    // Step 1: lists the installed printers in cmbPrinter (FillCmbPrinters).
    std::function<void(forms::Control printerCombo)> FillCmbPrinters;
    // Step 4: loads cmbLang's list index from the settings store
    // (SetGetCtrlSetting, key "Language" of "GeneralParams", default 0).
    std::function<void(forms::Control languageCombo)> LoadLanguageChoice;
    // Steps 8 to 11: loads the connection values, tests the connection and
    // fills the company lists, or opens the logon form when the test fails.
    std::function<void(MainCard&)> ConnectAndFillLists;
    // Step 12: loads one settings group into the card's controls
    // (GetSetCardParams, load from the settings store).
    std::function<void(MainCard&, int group)> LoadSettingsGroup;
    // Step 13: document-type descriptions in the language (UpdateDocTypeDescs).
    std::function<void(const std::string& folder)> UpdateDocTypeDescs;
    // Step 15: loads the label definition (GetSetRegLabDef, load).
    std::function<void()> LoadLabelDefinition;
    // FillCmbDocNumber: Reference1, Number and WizFileID of every header of
    // the temporary document database at the path, ordered by Reference1.
    std::function<std::vector<DocReference>(const std::string& path)> ReadDocReferences;
};

class MainCard : public QWidget {
    Q_OBJECT
public:
    explicit MainCard(QWidget* parent = nullptr);
    ~MainCard() override;

    // The public interface.
    void InitCard();
    Variant CommandLine() const { return Variant(commandLine_); }
    void SetCommandLine(const Variant& value) { commandLine_ = value.toString(); }
    void FillCmbDocNumber();
    // The kind (WizFileID) of the document at a row of cmbDocNumber, when known.
    std::optional<int32_t> DocKindAt(int row) const;
    void FillComboDefaultTab();
    // The Stop command: asks the running operation to stop.
    void cmdStop_Click();

    // The host page's elements by name (their values); the launcher gives none.
    void SetHostElements(std::map<std::string, std::string> elements) { host_ = std::move(elements); }
    CardStartupHooks& StartupHooks() { return hooks_; }

    // The card's controls by name.
    forms::Form Controls() const { return forms::Form(const_cast<MainCard*>(this)); }

    // Copies the entries of cmbPriceField (text and item data) into
    // cmbPriceField2 and cmbPriceField3 (start-up step 11).
    void CopyPriceFieldLists();

    // The card's one logon form, created on first use (start-up, CmdConnect).
    std::unique_ptr<frmLogon>& LogonForm() { return logonForm_; }

    // The status line, progress bar and Stop button as a running operation sees them.
    CardProgress& Progress() { return progress_; }
    // True while a command runs an operation: the card's other commands are refused.
    bool OperationRunning() const { return operationRunning_; }
    void SetOperationRunning(bool running) { operationRunning_ = running; }

    // The forms, pages and label runs the card's commands call on.
    CardServices& Services() { return services_; }

private:
    std::string ReadStartupOption(const std::string& key, const std::string& commandLine) const;
    void ChooseLanguage(const std::string& commandLine);
    void SetCardLanguageTexts();
    void ShowStartTab();

    QTabWidget* mainTab_;
    std::string commandLine_;
    std::optional<std::map<std::string, std::string>> host_;
    CardStartupHooks hooks_;
    // The English set-up turns the design around; a second start-up of the
    // same card must not turn it back.
    bool languageTextsSet_ = false;
    std::unique_ptr<frmLogon> logonForm_;
    CardProgress progress_;
    bool operationRunning_ = false;
    CardServices services_;
    // Beside each row of cmbDocNumber: its document's kind.
    std::vector<std::optional<int32_t>> docKinds_;
};

}  // namespace orvi
