// The per-user settings store: string values addressed by application name,
// section and key. Each application name ("Orvilab", "Orvilab3", ...) has its
// own INI file in the user's configuration folder ($XDG_CONFIG_HOME/orvilab,
// else ~/.config/orvilab). Sections and keys are found without regard to case,
// as the Windows registry finds them; a new key keeps the spelling it is saved
// with.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace orvi {

// A store that cannot be written (an unwritable folder or file).
class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The folder of the settings files and the file of one application name.
std::filesystem::path SettingsFolder();
std::filesystem::path SettingsFile(const std::string& app);

// The stored text, or def when the key is absent. A store that cannot be read
// (unreadable or malformed file) gives def and a warning on standard error;
// it never throws.
std::string GetSetting(const std::string& app, const std::string& section, const std::string& key,
                       const std::string& def = {});

// Stores the text, creating the file and folder when needed; the folder and
// the file are readable by the user alone (the store holds a password). Throws
// SettingsError with the file's path and the reason when it cannot be written;
// a malformed file is left as it is rather than overwritten.
void SaveSetting(const std::string& app, const std::string& section, const std::string& key,
                 const std::string& value);

// Empty when the application's store can be read (or does not exist yet);
// otherwise a message naming the file and what is wrong with it.
std::string SettingsProblem(const std::string& app);

}  // namespace orvi
