/*
 * Connects the card's settings buttons. Each button either saves one settings group to the
 * settings store, saves the chosen language, or writes a definition file with the main and items
 * databases copied beside it, or reads one back. The handlers capture the card's Form handle by
 * value. Most failures go through ReportingErrors, under LangText(1) or "Error"; the language save
 * ignores its exceptions.
 */
#include "control/card/SettingsCommands.h"

#include <exception>
#include <functional>

#include "control/card/CardCommands.h"
#include "control/card/MainCard.h"
#include "control/card/SettingsGroups.h"
#include "control/data/CtrlSetting.h"
#include "control/data/LangText.h"
#include "control/data/LocalDbFiles.h"
#include "control/data/SettingsFile.h"
#include "control/data/Shared.h"
#include "control/output/LabelDefStore.h"
#include "platform/forms/CurrentUi.h"

namespace orvi {

namespace {

// The databases that travel with a settings file.
constexpr std::string_view kCopiedDatabases[] = {MainDBFileName, ItemsDBFileName};

}  // namespace

void ConnectSettingsCommands(MainCard& card) {
    const forms::Form controls = card.Controls();
    // Each entry maps a button and its control-array index (-1 for a button that is not in an
    // array) to a settings group. cmdSaveDef6 saves group 6 at index 0 and group 14 at index 1.
    // All three CmdSaveFields save group 3.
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
        OnClick(card, b.button, b.index, [controls, group = b.group] { SaveSettingsGroup(controls, group); });
    // The general settings' button also saves the label definition, after its group.
    OnClick(card, "cmdSaveDef1", -1, [] { ReportingErrors(LangText(1), [] { GetSetRegLabDef(RegMode::Save); }); });
    OnClick(card, "cmdSaveLang", -1, [controls] { cmdSaveLang_Click(controls); });
    OnClick(card, "cmdSaveToFile", -1, [controls] { cmdSaveToFile_Click(controls); });
    OnClick(card, "cmdGetFromFile", -1, [controls] { cmdGetFromFile_Click(controls); });
}

void SaveSettingsGroup(const forms::Form& card, uint8_t group) {
    ReportingErrors(LangText(1), [&] { GetSetCardParams(card, group, kSaveToStore, nullptr); });
}

void cmdSaveLang_Click(const forms::Form& card) {
    // Any std::exception from the settings store is swallowed, so this button never shows an
    // error.
    try {
        SetGetCtrlSetting(kSaveToStore, shared().AppRegName, "GeneralParams", "Language",
                          card.control("cmbLang"), kKindListIndex, Variant(), nullptr);
    } catch (const std::exception&) {
    }
}

void cmdSaveToFile_Click(const forms::Form& card) {
    ReportingErrors("Error", [&] {
        // true asks for a save dialog. An empty path means the dialog was cancelled, and then
        // nothing is written.
        const std::string path = ShowDefFileDialog(CurrentUi(), true);
        if (!path.empty()) SaveCardToDefFile(card, path);
    });
}

void cmdGetFromFile_Click(const forms::Form& card) {
    ReportingErrors("Error", [&] {
        const std::string path = ShowDefFileDialog(CurrentUi(), false);
        if (!path.empty()) LoadCardFromDefFile(card, path);
    });
}

std::string ShowDefFileDialog(forms::UiServices& ui, bool forSave) {
    forms::FileDialogRequest request;
    request.save = forSave;
    request.filter = "Varnok Definitions (*.vds)|*.vds|All Files (*.*)|*.*";
    request.overwritePrompt = true;
    // A cancelled dialog gives no value, which becomes an empty string that the callers treat as
    // nothing to do.
    return ui.fileDialog(request).value_or(std::string());
}

void SaveCardToDefFile(const forms::Form& card, const std::string& path) {
    // The settings are written first. The databases are then copied from the folder the card
    // currently shows in txtDBPath.
    GetSetParamsFile(card, kWriteToFile, path);
    const std::string folder = card.control("txtDBPath").text();
    for (std::string_view db : kCopiedDatabases) CopyDBBesideDefFile(path, std::string(db), folder);
}

void LoadCardFromDefFile(const forms::Form& card, const std::string& path) {
    // The database copies are checked before any setting is taken, so that a
    // refused load changes nothing.
    for (std::string_view db : kCopiedDatabases) CheckDefFileCompanion(path, std::string(db));
    GetSetParamsFile(card, kReadFromFile, path);
    // The data folder is the one the file has just set.
    const std::string folder = card.control("txtDBPath").text();
    // Each database is restored into the folder just read from the file, which may differ from the
    // folder the card showed before the load.
    for (std::string_view db : kCopiedDatabases) RestoreDBFromDefFile(path, std::string(db), folder);
}

}  // namespace orvi
