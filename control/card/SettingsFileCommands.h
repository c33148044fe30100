// Saving the whole card to a settings file of the user's choice, with copies
// of the main and items databases beside it, and loading it back.
#pragma once

#include <string>

#include "platform/forms/Control.h"
#include "platform/forms/UiServices.h"

namespace orvi {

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
