/*
 * Runs the settings-file dialog, and saves the whole card to a settings file or loads it back.
 * Saving writes the settings groups first, then copies both databases in kCopiedDatabases from the
 * folder in txtDBPath to beside the file. Loading reads the groups first, so the folder the
 * databases are restored into is the one the file names.
 */
#include "control/card/SettingsFileCommands.h"

#include "control/card/SettingsFile.h"
#include "control/card/SettingsGroups.h"
#include "control/data/CtrlSetting.h"

namespace orvi {

namespace {

// The databases that travel with a settings file.
constexpr const char* kCopiedDatabases[] = {"orvilab.vdb", "zurivor.vdb"};

}  // namespace

std::string ShowDefFileDialog(forms::UiServices& ui, bool forSave) {
    forms::FileDialogRequest request;
    request.save = forSave;
    request.filter = "Varnok Definitions (*.vds)|*.vds|All Files (*.*)|*.*";
    request.overwritePrompt = true;
    // A cancelled dialog gives no value, which becomes the empty string.
    return ui.fileDialog(request).value_or(std::string());
}

void SaveCardToDefFile(const forms::Form& card, const std::string& path) {
    GetSetParamsFile(card, kWriteToFile, path);
    const std::string folder = card.control("txtDBPath").text();
    for (const char* db : kCopiedDatabases) CopyDBBesideDefFile(path, db, folder);
}

void LoadCardFromDefFile(const forms::Form& card, const std::string& path) {
    GetSetParamsFile(card, kReadFromFile, path);
    // The data folder is the one the file has just set.
    const std::string folder = card.control("txtDBPath").text();
    for (const char* db : kCopiedDatabases) RestoreDBFromDefFile(path, db, folder);
}

}  // namespace orvi
