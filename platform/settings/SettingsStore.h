// The per-user settings store: string values addressed by application name,
// section and key. Each application name ("Orvilab", "Orvilab3", ...) has its
// own INI file in the user's configuration folder ($XDG_CONFIG_HOME/orvilab,
// else ~/.config/orvilab). Sections and keys are found without regard to case,
// as the Windows registry finds them; a new key keeps the spelling it is saved
// with. Values are kept literally (see IniText.h): a value typed into the file
// by hand reads back as typed, and comments and keys of others survive a save.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/settings/IniText.h"

namespace orvi {

// A store that cannot be written (an unwritable folder or file), or that
// cannot be read and so is not saved over.
class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The folder of the settings files and the file of one application name.
std::filesystem::path SettingsFolder();
std::filesystem::path SettingsFile(const std::string& app);

// One application's store, read once when first asked (not once per key), and
// values to save written back in one go.
class SettingsStore {
public:
    explicit SettingsStore(std::string app) : app_(std::move(app)) {}

    // Empty when the store can be read (or does not exist yet); otherwise a
    // message naming the file and what is wrong: damaged, not a file, or
    // unreadable (its folder or file closed to the user).
    const std::string& problem();
    // The stored text, or def when the key is absent or the store cannot be read.
    std::string get(const std::string& section, const std::string& key, const std::string& def);

    // Records a value for save().
    void set(const std::string& section, const std::string& key, const std::string& value);
    // Writes the recorded values into the file as it is at that moment, under
    // a lock that other programs saving into the same store honour. The file is
    // replaced whole through a temporary file (readable by the user alone: the
    // store holds a password). The folder is created (for the user alone)
    // when missing; an existing folder's mode is never changed. Throws
    // SettingsError naming the file when it cannot be written, and when the
    // store cannot be read: then nothing is written over it.
    void save();

private:
    void load();

    std::string app_;
    bool loaded_ = false;
    std::string problem_;
    IniText text_;
    struct Pending {
        std::string section, key, value;
    };
    std::vector<Pending> pending_;
};

// One value, reading the store once. A store that cannot be read gives def and
// a warning on standard error; it never throws.
std::string GetSetting(const std::string& app, const std::string& section, const std::string& key,
                       const std::string& def = {});

// Saves one value (SettingsStore::save).
void SaveSetting(const std::string& app, const std::string& section, const std::string& key,
                 const std::string& value);

// SettingsStore::problem of the application's store.
std::string SettingsProblem(const std::string& app);

}  // namespace orvi
