#include "control/data/SettingsFile.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "control/data/Convert.h"
#include "control/data/ConvertUtf8.h"

namespace orvi {

namespace fs = std::filesystem;

namespace {

// The longest file name (in characters) looked at when cutting the base name.
constexpr size_t kMaxDefFileName = 100;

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

void copyFileAtomically(const fs::path& from, const fs::path& to) {
    const fs::path tmp = temporaryBeside(to);
    std::error_code ec;
    fs::copy_file(from, tmp, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::rename(tmp, to, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(tmp, ignored);
        throw SettingsFileError("The file " + from.string() + " cannot be copied to " + to.string() + ": " +
                                ec.message());
    }
}

fs::path withSuffix(const fs::path& p, const std::string& suffix) {
    return fs::path(p.string() + suffix);
}

// Copies a database file together with its write-ahead log when it has one, so
// that the copy holds every committed change. A log left at the target from
// the file it replaces would be replayed onto the new file: it goes first.
void copyDatabase(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::remove(withSuffix(to, "-wal"), ec);
    fs::remove(withSuffix(to, "-shm"), ec);
    copyFileAtomically(from, to);
    const fs::path log = withSuffix(from, "-wal");
    if (fs::is_regular_file(log, ec) && fs::file_size(log, ec) > 0)
        copyFileAtomically(log, withSuffix(to, "-wal"));
}

fs::path databasePath(const std::string& dbFolder, const std::string& dbFile) {
    return fs::path(dbFolder) / dbFile;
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
    std::string v = value;
    for (char& c : v)
        if (c == '\r' || c == '\n') c = ' ';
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

void RestoreDBFromDefFile(const std::string& defFile, const std::string& dbFile,
                          const std::string& dbFolder) {
    const fs::path companion = DefFileCompanion(defFile, dbFile);
    std::error_code ec;
    if (!fs::is_regular_file(companion, ec)) return;
    const fs::path target = databasePath(dbFolder, dbFile);
    const fs::path old = withSuffix(target, "_OLD");
    if (fs::is_regular_file(target, ec)) {
        fs::remove(old, ec);
        copyDatabase(target, old);
    }
    copyDatabase(companion, target);
}

void CopyDBBesideDefFile(const std::string& defFile, const std::string& dbFile, const std::string& dbFolder) {
    const fs::path source = databasePath(dbFolder, dbFile);
    std::error_code ec;
    if (!fs::is_regular_file(source, ec)) return;
    copyDatabase(source, DefFileCompanion(defFile, dbFile));
}

}  // namespace orvi
