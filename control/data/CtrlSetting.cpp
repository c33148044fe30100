/*
 * Carries one property of a form control between the control and a setting: the kind picks the
 * property name and the mode picks the direction. The reading and writing is done by the settings
 * store, the plain setting calls or the open settings file. propertyOf and fileText turn the kind
 * into the property name and into the text of a file line. openFile turns a missing file into a
 * SettingsFileError before any file access.
 */
#include "control/data/CtrlSetting.h"

#include <optional>

#include "control/data/SettingsFile.h"
#include "platform/settings/SettingsStore.h"

namespace orvi {

namespace {

// An unknown kind yields nullptr, which makes SetGetCtrlSetting return before looking at the mode.
const char* propertyOf(uint8_t kind) {
    switch (kind) {
        case kKindText:
            return "Text";
        case kKindListIndex:
            return "ListIndex";
        case kKindValue:
            return "Value";
        default:
            return nullptr;
    }
}

DefFile& openFile(DefFile* file) {
    // Only the two file modes call this, so a null file is accepted with the store modes.
    if (!file) throw SettingsFileError("No settings file is open.");
    return *file;
}

// The text a settings file line holds for the property, or nothing for a list
// with no row chosen.
std::optional<std::string> fileText(const forms::Control& control, uint8_t kind) {
    switch (kind) {
        case kKindText:
            return control.text();
        case kKindListIndex: {
            const int index = control.listIndex();
            // A list with no row chosen (index -1) gets no line at all, leaving any earlier value
            // of the key in the file.
            if (index < 0) return std::nullopt;
            return std::to_string(index);
        }
        default:
            // Kind Value is written as a whole number through toInteger.
            return std::to_string(control.property("Value").toInteger());
    }
}

}  // namespace

void SetGetCtrlSetting(uint8_t mode, const std::string& app, const std::string& section,
                       const std::string& key, forms::Control control, uint8_t kind, const Variant& def,
                       DefFile* file, SettingsStore* store) {
    const char* property = propertyOf(kind);
    if (!property) return;
    switch (mode) {
        case kSaveToStore:
            if (store)
                store->set(section, key, control.property(property).toString());
            else
                SaveSetting(app, section, key, control.property(property).toString());
            break;
        case kLoadFromStore: {
            // A Null default falls back to the empty string.
            const std::string fallback = def.isNull() ? std::string() : def.toString();
            const std::string text =
                store ? store->get(section, key, fallback) : GetSetting(app, section, key, fallback);
            control.setProperty(property, Variant(text));
            break;
        }
        case kWriteToFile:
            // When fileText gives nothing, openFile is never called, so no file is needed for that
            // call.
            if (const auto text = fileText(control, kind))
                WriteDefFileValue(openFile(file), section, key, *text);
            break;
        case kReadFromFile: {
            const std::string text = ReadDefFileValue(openFile(file), section, key);
            // Text goes in as read; ListIndex and Value go through vbVal, the numeric reading of
            // the text.
            if (kind == kKindText)
                control.setProperty(property, Variant(text));
            else
                control.setProperty(property, Variant(vbVal(text)));
            break;
        }
        default:
            break;
    }
}

}  // namespace orvi
