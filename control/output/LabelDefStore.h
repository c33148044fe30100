// The label definition in the per-user settings store: one section per cell
// ("0LabelDef" to "6LabelDef"), "LabelBar" for the barcode settings and
// "DirectLabel" for the page grid, every value stored as text under the
// field's own name. Booleans are stored as "-1" and "0"; a hand-written
// "True" or "False" is read too.
#pragma once

#include <cstdint>
#include <string>

#include "control/data/LabelDefinition.h"

namespace orvi {

enum class RegMode : uint8_t { Save = 1, Load = 2 };

// One setting moved between a typed field and the store. Load reads the text
// (def when the key is absent) and converts it to the field's type; a text
// that does not convert leaves the field as it was. Numbers are written in
// plain decimal with "." (singles with at most 7 significant digits); a
// single is read with "." or ",". Save throws SettingsError when the store
// cannot be written; Load never throws.
void GetSetRegValue(RegMode mode, const std::string& app, const std::string& section, const std::string& key,
                    bool& field, bool def);
void GetSetRegValue(RegMode mode, const std::string& app, const std::string& section, const std::string& key,
                    int16_t& field, int16_t def);
void GetSetRegValue(RegMode mode, const std::string& app, const std::string& section, const std::string& key,
                    uint8_t& field, uint8_t def);
void GetSetRegValue(RegMode mode, const std::string& app, const std::string& section, const std::string& key,
                    float& field, float def);
void GetSetRegValue(RegMode mode, const std::string& app, const std::string& section, const std::string& key,
                    std::string& field, const std::string& def);

// Saves or loads the whole definition under the application name; any other
// mode value does nothing. "LabelBar" takes part only while the definition's
// BarType is 0 or more (as it is before this call reads anything). A key that
// fails is passed over and the next one handled; a save that could not write
// every key then throws the first SettingsError, so the user learns of it.
void GetSetRegLabDef(RegMode mode, LabelDefinition& def, const std::string& app);

// The same for the process-wide CurrentLabelDef under AppRegName.
void GetSetRegLabDef(RegMode mode);

}  // namespace orvi
