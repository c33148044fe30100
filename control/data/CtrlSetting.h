// The one road of every remembered choice: one property of one control moved
// between the control and a named setting, in the settings store or in an open
// settings file.
#pragma once

#include <cstdint>
#include <string>

#include "platform/forms/Control.h"
#include "platform/variant/Variant.h"

namespace orvi {

class DefFile;
class SettingsStore;

// Directions (mode codes).
inline constexpr uint8_t kSaveToStore = 1;
inline constexpr uint8_t kLoadFromStore = 2;
inline constexpr uint8_t kWriteToFile = 3;
inline constexpr uint8_t kReadFromFile = 4;

// Properties (kind codes).
inline constexpr uint8_t kKindText = 1;
inline constexpr uint8_t kKindListIndex = 2;
inline constexpr uint8_t kKindValue = 3;

// Moves the control's Text, ListIndex or Value (by kind):
//   1 saves it as text under (app, section, key) in the settings store (a
//     ListIndex of -1 too; an option button as "True"/"False");
//   2 loads it from the store, the default standing in for an absent key;
//   3 writes the line "section.key = value" to the open file (nothing for a
//     ListIndex of -1; a Value as a whole number, True as -1);
//   4 reads it from the open file: the text, or for ListIndex and Value the
//     number the text begins with (an absent key: "" or 0).
// The default serves mode 2 only; the file modes 3 and 4 only. Any other mode
// or kind does nothing. Errors (a value the control refuses, a store that
// cannot be written) go to the caller. With a store (of app), modes 1 and 2
// use it: a load reads what it read once, a save is only recorded there and
// written by the store's save().
void SetGetCtrlSetting(uint8_t mode, const std::string& app, const std::string& section,
                       const std::string& key, forms::Control control, uint8_t kind, const Variant& def,
                       DefFile* file, SettingsStore* store = nullptr);

}  // namespace orvi
