#include "control/card/SettingsCommands.h"

#include <QAbstractButton>
#include <exception>
#include <functional>

#include "control/card/CurrentUi.h"
#include "control/card/LangText.h"
#include "control/card/MainCard.h"
#include "control/card/SettingsFile.h"
#include "control/card/SettingsGroups.h"
#include "control/data/CtrlSetting.h"
#include "control/data/LocalDbFiles.h"
#include "control/data/Shared.h"

namespace orvi {

namespace {

// The databases that travel with a settings file.
constexpr std::string_view kCopiedDatabases[] = {MainDBFileName, ItemsDBFileName};

// Runs a command's work; an error ends it with a critical box under the title.
void reportingErrors(const std::string& title, const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& e) {
        CurrentUi().msgBox(e.what(), forms::MsgButtons::OK, forms::MsgIcon::Critical, title);
    }
}

// Calls the handler when the button (found by name, and index for an array
// element) is clicked. A button the card lacks is passed over.
void onClick(MainCard& card, const char* name, int index, std::function<void()> handler) {
    const forms::Form controls = card.Controls();
    if (index < 0 ? !controls.has(name) : !controls.has(name, index)) return;
    const forms::Control button = index < 0 ? controls.control(name) : controls.control(name, index);
    auto* widget = qobject_cast<QAbstractButton*>(button.widget());
    if (!widget) return;
    QObject::connect(widget, &QAbstractButton::clicked, &card, [handler = std::move(handler)] { handler(); });
}

}  // namespace

void ConnectSettingsCommands(MainCard& card) {
    const forms::Form controls = card.Controls();
    const struct {
        const char* button;
        int index;
        uint8_t group;
    } saveButtons[] = {
        {"cmdSaveDef1", -1, 1},  {"cmdSaveDef2", -1, 2},  {"cmdSaveDef4", -1, 4},
        {"cmdSaveDef5", -1, 5},  {"cmdSaveDef6", 0, 6},   {"cmdSaveDef6", 1, 14},
        {"CmdSaveFields", 0, 3}, {"CmdSaveFields", 1, 3}, {"CmdSaveFields", 2, 3},
    };
    for (const auto& b : saveButtons)
        onClick(card, b.button, b.index, [controls, group = b.group] { SaveSettingsGroup(controls, group); });
    onClick(card, "cmdSaveLang", -1, [controls] { cmdSaveLang_Click(controls); });
    onClick(card, "cmdSaveToFile", -1, [controls] { cmdSaveToFile_Click(controls); });
    onClick(card, "cmdGetFromFile", -1, [controls] { cmdGetFromFile_Click(controls); });
}

void SaveSettingsGroup(const forms::Form& card, uint8_t group) {
    reportingErrors(LangText(1), [&] { GetSetCardParams(card, group, kSaveToStore, nullptr); });
}

void cmdSaveLang_Click(const forms::Form& card) {
    try {
        SetGetCtrlSetting(kSaveToStore, shared().AppRegName, "GeneralParams", "Language",
                          card.control("cmbLang"), kKindListIndex, Variant(), nullptr);
    } catch (const std::exception&) {
    }
}

void cmdSaveToFile_Click(const forms::Form& card) {
    reportingErrors("Error", [&] {
        const std::string path = ShowDefFileDialog(CurrentUi(), true);
        if (!path.empty()) SaveCardToDefFile(card, path);
    });
}

void cmdGetFromFile_Click(const forms::Form& card) {
    reportingErrors("Error", [&] {
        const std::string path = ShowDefFileDialog(CurrentUi(), false);
        if (!path.empty()) LoadCardFromDefFile(card, path);
    });
}

std::string ShowDefFileDialog(forms::UiServices& ui, bool forSave) {
    forms::FileDialogRequest request;
    request.save = forSave;
    request.filter = "Varnok Definitions (*.vds)|*.vds|All Files (*.*)|*.*";
    request.overwritePrompt = true;
    return ui.fileDialog(request).value_or(std::string());
}

void SaveCardToDefFile(const forms::Form& card, const std::string& path) {
    GetSetParamsFile(card, kWriteToFile, path);
    const std::string folder = card.control("txtDBPath").text();
    for (std::string_view db : kCopiedDatabases) CopyDBBesideDefFile(path, std::string(db), folder);
}

void LoadCardFromDefFile(const forms::Form& card, const std::string& path) {
    GetSetParamsFile(card, kReadFromFile, path);
    // The data folder is the one the file has just set.
    const std::string folder = card.control("txtDBPath").text();
    for (std::string_view db : kCopiedDatabases) RestoreDBFromDefFile(path, std::string(db), folder);
}

}  // namespace orvi
