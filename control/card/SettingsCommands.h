// The card's settings commands: the save buttons of the settings groups and
// of the language, and saving the whole card to a settings file of the user's
// choice (with copies of the main and items databases beside it) and loading
// it back.
#pragma once

#include <cstdint>
#include <string>

#include "platform/forms/Control.h"
#include "platform/forms/UiServices.h"

namespace orvi {

class MainCard;

// Connects the card's settings buttons: cmdSaveDef1, 2, 4, 5 and 6 (index 0
// the document definitions, 1 the packing group), CmdSaveFields (any index:
// the label fields), cmdSaveLang, cmdSaveToFile and cmdGetFromFile.
void ConnectSettingsCommands(MainCard& card);

// The save buttons: saves one settings group to the settings store; a store
// that cannot be written is reported in the error box (title language text 1).
void SaveSettingsGroup(const forms::Form& card, uint8_t group);
// cmdSaveLang: stores the chosen language for the next start; errors are ignored.
void cmdSaveLang_Click(const forms::Form& card);
// cmdSaveToFile and cmdGetFromFile: ask for the file, then save or load;
// a failure is shown with its description under the title "Error".
void cmdSaveToFile_Click(const forms::Form& card);
void cmdGetFromFile_Click(const forms::Form& card);

// Asks for a settings file to open (forSave false) or to save (true, asking
// before overwriting); "" when the user cancels.
std::string ShowDefFileDialog(forms::UiServices& ui, bool forSave);

// Writes the card's settings groups to the file, then copies the main and
// items databases of the card's data folder beside it.
void SaveCardToDefFile(const forms::Form& card, const std::string& path);

// Reads the card's settings groups from the file, then puts the database
// copies beside it in place of the databases of the data folder just read.
void LoadCardFromDefFile(const forms::Form& card, const std::string& path);

}  // namespace orvi
