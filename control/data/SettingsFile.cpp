#include "control/data/SettingsFile.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <optional>
#include <sstream>

#include "control/data/Convert.h"
#include "control/data/ConvertUtf8.h"
#include "control/data/LocalDbFiles.h"
#include "platform/jet/DatabaseCopy.h"

namespace orvi {

namespace fs = std::filesystem;

namespace {

// The longest file name (in characters) looked at when cutting the base name.
constexpr size_t kMaxDefFileName = 100;
// Numbered copies kept of a replaced database besides the latest "_OLD".
constexpr int kOldCopies = 5;

fs::path temporaryBeside(const fs::path& target) {
    return target.parent_path() / ("." + target.filename().string() + ".tmp" + std::to_string(getpid()));
}

// Writes the bytes under a temporary name beside the target, then renames.
void writeFileAtomically(const fs::path& target, const std::string& bytes) {
    const fs::path tmp = temporaryBeside(target);
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << bytes;
        out.flush();
        if (!out) {
            std::error_code ec;
            fs::remove(tmp, ec);
            throw SettingsFileError("The file " + target.string() + " cannot be written.");
        }
    }
    std::error_code ec;
    fs::rename(tmp, target, ec);
    if (ec) {
        fs::remove(tmp, ec);
        throw SettingsFileError("The file " + target.string() + " cannot be written: " + ec.message());
    }
}

fs::path withSuffix(const fs::path& p, const std::string& suffix) {
    return fs::path(p.string() + suffix);
}

fs::path databasePath(const std::string& dbFolder, const std::string& dbFile) {
    return fs::path(dbFolder) / dbFile;
}

// The engine's files that belong to a database file.
constexpr const char* kEngineFiles[] = {"-wal", "-shm", "-journal"};

void removeDatabaseFile(const fs::path& path) {
    std::error_code ec;
    fs::remove(path, ec);
    for (const char* suffix : kEngineFiles) fs::remove(withSuffix(path, suffix), ec);
}

// Moves a database file with its write-ahead log (older versions copied the
// log beside each copy); its shared-memory index is rebuilt on the next open.
void moveDatabaseFile(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    removeDatabaseFile(to);
    fs::rename(from, to, ec);
    if (ec)
        throw SettingsFileError("The file " + from.string() + " cannot be renamed to " + to.string() + ": " +
                                ec.message());
    if (fs::exists(withSuffix(from, "-wal"), ec))
        fs::rename(withSuffix(from, "-wal"), withSuffix(to, "-wal"), ec);
    fs::remove(withSuffix(from, "-shm"), ec);
}

// A database file copied into a new file through the engine, so that the
// copy holds what the file's log holds even while another connection has it
// open. A file that is not a database (kept aside as it is) is copied byte
// for byte.
void copyIntoNewFile(const fs::path& from, const fs::path& to) {
    try {
        if (jet::HasDatabaseHeader(from)) {
            jet::CopyDatabaseToNewFile(from, to);
            return;
        }
        std::error_code ec;
        if (!fs::copy_file(from, to, ec) || ec) throw SettingsFileError(ec.message());
    } catch (const std::exception& e) {
        removeDatabaseFile(to);
        throw SettingsFileError("The file " + from.string() + " cannot be copied to " + to.string() + ": " +
                                e.what());
    }
}

// A temporary file, removed with the engine's files beside it when the guard
// goes; one renamed into place by then is no longer there to remove.
class TemporaryFile {
public:
    explicit TemporaryFile(fs::path path) : path_(std::move(path)) { removeDatabaseFile(path_); }
    ~TemporaryFile() { removeDatabaseFile(path_); }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// The name of the n-th kept copy of a replaced database: "_OLD" for the
// latest, then "_OLD1", "_OLD2", ...
fs::path oldCopyName(const fs::path& target, int n) {
    return withSuffix(target, n == 0 ? "_OLD" : "_OLD" + std::to_string(n));
}

// Keeps the database about to be replaced as "_OLD". The copies kept by
// earlier loads move one number on ("_OLD" becomes "_OLD1", ...), so that
// a few loads in a row never lose the database the user started with; only
// the copy past the last number goes.
void keepOldCopy(const fs::path& target) {
    const TemporaryFile fresh(temporaryBeside(withSuffix(target, "_OLD")));
    copyIntoNewFile(target, fresh.path());
    std::error_code ec;
    removeDatabaseFile(oldCopyName(target, kOldCopies));
    for (int n = kOldCopies - 1; n >= 0; --n)
        if (fs::exists(oldCopyName(target, n), ec))
            moveDatabaseFile(oldCopyName(target, n), oldCopyName(target, n + 1));
    moveDatabaseFile(fresh.path(), oldCopyName(target, 0));
}

}  // namespace

DefFile DefFile::create(const fs::path& path) {
    return DefFile(path, true);
}

DefFile DefFile::open(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        throw SettingsFileError("The settings file " + path.string() + " was not found.");
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) throw SettingsFileError("The settings file " + path.string() + " cannot be read.");
    std::string text = buffer.str();
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    // The old system wrote its files in the Windows Hebrew code page.
    if (!IsValidUtf8(text)) text = Windows1255ToUtf8(text);

    DefFile file(path, false);
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        file.lines_.push_back(std::move(line));
    }
    return file;
}

void DefFile::commit() {
    if (!writing_) return;
    std::string bytes;
    for (const auto& line : lines_) bytes += line + "\r\n";
    writeFileAtomically(path_, bytes);
}

void WriteDefFileValue(DefFile& file, const std::string& section, const std::string& key,
                       const std::string& value) {
    // A line break would split the line; any other control character (but a
    // tab) would make the file one that is refused as not a settings file.
    std::string v = value;
    for (char& c : v)
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t') c = ' ';
    file.addLine(section + "." + key + " = " + v);
}

std::string ReadDefFileValue(const DefFile& file, const std::string& section, const std::string& key) {
    const std::string name = section + "." + key;
    for (const std::string& line : file.lines()) {
        if (!line.starts_with(name)) continue;
        if (line.size() > name.size() && line[name.size()] != ' ' && line[name.size()] != '\t' &&
            line[name.size()] != '=')
            continue;  // a longer key that begins with this one
        const auto eq = line.find('=', name.size());
        if (eq == std::string::npos) return {};
        return TrimBlanks(std::string_view(line).substr(eq + 1), " \t");
    }
    return {};
}

namespace {

bool isNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

bool isText(std::string_view line) {
    for (char c : line)
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t') return false;
    return true;
}

// The section of a "Section.Key = value" line, or nothing when the line has
// another shape.
std::optional<std::string> sectionOfLine(std::string_view line) {
    size_t i = 0;
    while (i < line.size() && isNameChar(line[i])) ++i;
    if (i == 0 || i == line.size() || line[i] != '.') return std::nullopt;
    const std::string section(line.substr(0, i));
    const size_t keyStart = ++i;
    while (i < line.size() && isNameChar(line[i])) ++i;
    if (i == keyStart) return std::nullopt;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i == line.size() || line[i] != '=') return std::nullopt;
    return section;
}

}  // namespace

void CheckDefFileShape(const DefFile& file, const std::vector<std::string>& knownSections) {
    bool known = false;
    int number = 0;
    for (const std::string& line : file.lines()) {
        ++number;
        if (!isText(line))
            throw SettingsFileError("The file " + file.path().string() + " is not a settings file: line " +
                                    std::to_string(number) + " is not text.");
        const auto section = sectionOfLine(line);
        known = known || (section && std::find(knownSections.begin(), knownSections.end(), *section) !=
                                         knownSections.end());
    }
    if (!known)
        throw SettingsFileError("The file " + file.path().string() +
                                " is not a settings file: it holds no line \"Section.Key = value\" of this "
                                "program's settings.");
}

fs::path DefFileCompanion(const std::string& defFile, const std::string& dbFile) {
    const auto cut = defFile.find_last_of("/\\");
    const std::string folder = cut == std::string::npos ? std::string() : defFile.substr(0, cut + 1);
    std::u32string name = Utf8ToChars(cut == std::string::npos ? defFile : defFile.substr(cut + 1));
    if (name.size() > kMaxDefFileName) name.resize(kMaxDefFileName);
    const auto dot = name.find(U'.');
    if (dot != std::u32string::npos) name.resize(dot);
    std::string dir = folder;
    for (char& c : dir)
        if (c == '\\') c = '/';
    return fs::path(dir + CharsToUtf8(name) + "_" + dbFile);
}

void CheckDefFileCompanion(const std::string& defFile, const std::string& dbFile) {
    const fs::path companion = DefFileCompanion(defFile, dbFile);
    std::error_code ec;
    if (!fs::exists(companion, ec)) return;
    const std::string problem = jet::DatabaseFileProblem(companion, LocalDbRequiredTables(dbFile));
    if (!problem.empty())
        throw SettingsFileError("The database copy " + companion.string() + " " + problem +
                                ": it cannot replace " + dbFile + ", and nothing was loaded.");
}

void RestoreDBFromDefFile(const std::string& defFile, const std::string& dbFile,
                          const std::string& dbFolder) {
    const fs::path companion = DefFileCompanion(defFile, dbFile);
    std::error_code ec;
    if (!fs::exists(companion, ec)) return;
    const fs::path target = databasePath(dbFolder, dbFile);
    if (const std::string problem = jet::DatabaseFileProblem(companion, LocalDbRequiredTables(dbFile));
        !problem.empty())
        throw SettingsFileError("The database copy " + companion.string() + " " + problem + ": " +
                                target.string() + " was not replaced.");
    // The copy is made beside the target first: a folder that cannot take it
    // fails here, before anything was changed.
    const TemporaryFile incoming(temporaryBeside(target));
    copyIntoNewFile(companion, incoming.path());
    const bool replaceInPlace = fs::is_regular_file(target, ec) && jet::HasDatabaseHeader(target);
    if (fs::is_regular_file(target, ec)) keepOldCopy(target);
    if (replaceInPlace) {
        // Through the engine, so that a connection that holds the database
        // open goes on with the new content instead of a deleted file.
        try {
            jet::ReplaceDatabaseContent(incoming.path(), target);
        } catch (const std::exception& e) {
            throw SettingsFileError("The database " + target.string() + " was not replaced: " + e.what());
        }
        return;
    }
    // No database to replace (none, or a file that is not one): the copy is
    // renamed into place, then the engine files of what stood there go.
    fs::rename(incoming.path(), target, ec);
    if (ec) throw SettingsFileError("The database " + target.string() + " was not replaced: " + ec.message());
    for (const char* suffix : kEngineFiles) fs::remove(withSuffix(target, suffix), ec);
}

void CopyDBBesideDefFile(const std::string& defFile, const std::string& dbFile, const std::string& dbFolder) {
    const fs::path source = databasePath(dbFolder, dbFile);
    std::error_code ec;
    if (!fs::is_regular_file(source, ec)) return;
    const fs::path companion = DefFileCompanion(defFile, dbFile);
    const TemporaryFile incoming(temporaryBeside(companion));
    copyIntoNewFile(source, incoming.path());
    fs::rename(incoming.path(), companion, ec);
    if (ec)
        throw SettingsFileError("The file " + source.string() + " cannot be copied to " + companion.string() +
                                ": " + ec.message());
    // The new copy holds everything: a log left from an older copy must not
    // be replayed onto it.
    for (const char* suffix : kEngineFiles) fs::remove(withSuffix(companion, suffix), ec);
}

}  // namespace orvi
