// The settings file: a text file of "Section.Key = value" lines that holds the
// card's settings groups, kept with copies of the local database files beside
// it ("shop.vds" with "shop_orvilab.vdb" and "shop_zurivor.vdb").
//
// Files are written as UTF-8 with CR LF line ends; a file written in the
// Windows Hebrew code page (windows-1255) by the old system still reads. A file
// or database copy is written under a temporary name and renamed into place,
// so a failure never leaves half a file behind.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvi {

class SettingsFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An open settings file: created for writing (its lines replace the named file
// when commit() succeeds; without commit nothing is written) or read whole.
class DefFile {
public:
    static DefFile create(const std::filesystem::path& path);
    // Throws SettingsFileError when the file is missing or cannot be read.
    static DefFile open(const std::filesystem::path& path);

    bool forWriting() const { return writing_; }
    const std::filesystem::path& path() const { return path_; }
    const std::vector<std::string>& lines() const { return lines_; }
    void addLine(std::string line) { lines_.push_back(std::move(line)); }
    // Writes the lines to the file (through a temporary file and a rename).
    // Throws SettingsFileError naming the file when it cannot be written.
    void commit();

private:
    DefFile(std::filesystem::path path, bool writing) : path_(std::move(path)), writing_(writing) {}
    std::filesystem::path path_;
    bool writing_;
    std::vector<std::string> lines_;
};

// Adds the line Section + "." + Key + " = " + Value. Line breaks and other
// control characters (but tabs) inside the value become blanks, so that a
// value never splits into two lines and the file passes CheckDefFileShape.
void WriteDefFileValue(DefFile& file, const std::string& section, const std::string& key,
                       const std::string& value);

// The value of the first line whose name is Section + "." + Key as a whole
// (followed by a blank or "="; "ItmQGrp" does not find "ItmQGrpBy"): the text
// after the first "=" without leading and trailing blanks. "" when no line
// has the name or it has no "=".
std::string ReadDefFileValue(const DefFile& file, const std::string& section, const std::string& key);

// Throws SettingsFileError naming the file unless it is text (no control
// characters but tabs) with at least one line "Section.Key = value" (names of
// letters, digits and "_"; blanks around "=" or none) of a known section.
// Lines of other shapes match no key and are passed over when reading.
// Checked before anything is taken from the file.
void CheckDefFileShape(const DefFile& file, const std::vector<std::string>& knownSections);

// The companion copy of a database file beside a settings file: the settings
// file's folder, its name up to the first "." (the whole name when it has no
// "."), "_" and the database file name. "\" separates folders as "/" does.
std::filesystem::path DefFileCompanion(const std::string& defFile, const std::string& dbFile);

// Throws SettingsFileError naming the companion copy of DBFile beside DefFile
// when there is one and it is not a database holding DBFile's tables.
void CheckDefFileCompanion(const std::string& defFile, const std::string& dbFile);

// Replaces DBFolder/DBFile by its companion copy beside DefFile. The
// companion is checked first (a database holding DBFile's tables) and copied
// beside the target under a temporary name; only then is the replaced file
// kept as DBFile + "_OLD" (earlier "_OLD" copies move on to "_OLD1" ...
// "_OLD5") and the new content put in place: through the engine into a
// database that a connection may hold open, else by renaming. Without a
// companion nothing happens; without a database to replace, no "_OLD" copy is
// made. Throws SettingsFileError naming the file; a refused companion leaves
// the target untouched.
void RestoreDBFromDefFile(const std::string& defFile, const std::string& dbFile, const std::string& dbFolder);

// Copies DBFolder/DBFile beside DefFile as its companion copy (replacing an
// older one) through the engine, so that the copy is whole even while the
// database is open. Without the database nothing happens.
void CopyDBBesideDefFile(const std::string& defFile, const std::string& dbFile, const std::string& dbFolder);

}  // namespace orvi
