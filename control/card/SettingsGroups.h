// The card's settings groups: each group is a fixed list of controls bound to
// keys of one section, saved to and loaded from the settings store or written
// to and read from a settings file through SetGetCtrlSetting.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/forms/Control.h"

namespace orvi {

class DefFile;

// Where a row's default (used when loading from the store) comes from.
enum class DefaultFrom : uint8_t {
    Text,         // the row's text
    ControlText,  // the current text of another control (named in the row's text)
    DataFolder,   // the user's data folder
};

// One control of a settings group, in processing order.
struct SettingRow {
    uint8_t group;
    const char* key;
    const char* control;
    int16_t index;  // element of a control array, -1 for a single control
    uint8_t kind;   // kKindText, kKindListIndex or kKindValue
    const char* def;
    DefaultFrom defaultFrom = DefaultFrom::Text;
};

// The section of a group ("GeneralParams" for 1, ...); "" for a number
// without a group.
std::string SettingsSection(uint8_t group);

// The rows of a group on this owner, in order. The label-field rows of group 3
// follow the owner's ChkFldSend array (a FldExpr row for fields whose
// LblFldName tag is "5" or "7").
std::vector<SettingRow> SettingsGroupRows(const forms::Form& owner, uint8_t group);

// Saves (mode 1), loads (2), writes (3) or reads (4) one settings group of the
// owner's controls under the shared AppRegName. A control the owner lacks or
// that refuses a value is left as it is and the other rows still go. A store
// or file that cannot be written is reported after the whole group was tried
// (SettingsError or SettingsFileError), so a save never fails silently.
void GetSetCardParams(const forms::Form& owner, uint8_t selector, uint8_t mode, DefFile* file);

// Writes (mode 3) or reads (mode 4) groups 1 to 12 of the owner to or from the
// settings file; a written file replaces the old one only when complete.
// A file to read is checked first (CheckDefFileShape with the sections of
// the groups): nothing is read from one of another shape. Throws
// SettingsFileError when the file cannot be opened, read or written.
void GetSetParamsFile(const forms::Form& owner, uint8_t mode, const std::string& fileName);

}  // namespace orvi
