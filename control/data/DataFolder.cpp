#include "control/data/DataFolder.h"

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "control/data/ErrorReport.h"
#include "control/data/LangText.h"
#include "control/data/LocalDbFiles.h"
#include "platform/jet/DatabaseCopy.h"

namespace orvi {

namespace fs = std::filesystem;

fs::path DefaultDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "orvilab";
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : ".") / ".local" / "share" / "orvilab";
}

fs::path ShippedMainDatabase() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    const fs::path dir = ec ? fs::current_path() : exe.parent_path();
    const fs::path beside = dir / MainDBFileName;
    if (fs::is_regular_file(beside, ec)) return beside;
    return dir.parent_path() / "share" / "orvilab" / MainDBFileName;
}

namespace {

// A main database the program cannot use: an empty file, a file that is not
// a database, one without the main tables (an empty file once opened). One
// that another program holds open is left alone.
bool unusableMainDatabase(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return false;
    const std::vector<std::string> tables = LocalDbRequiredTables(MainDBFileName);
    if (jet::DatabaseFileProblem(path, tables).empty()) return false;
    if (jet::DatabaseInUse(path)) return false;
    // The check reads the file without writing: a write cut short (its
    // journal still beside the file) looks damaged to it. The look for other
    // users opened the file for writing, which rolled such a write back;
    // the file is judged again as it now is.
    return !jet::DatabaseFileProblem(path, tables).empty();
}

// Renames the file (with its log and its journal) to the first free name of
// "orvilab.vdb_DAMAGED", "orvilab.vdb_DAMAGED1", ...; empty when it cannot.
// A journal left beside the seeded database would be played into it.
fs::path setAside(const fs::path& path) {
    std::error_code ec;
    for (int n = 0; n < 1000; ++n) {
        const fs::path aside(path.string() + "_DAMAGED" + (n ? std::to_string(n) : std::string()));
        if (fs::exists(fs::symlink_status(aside, ec))) continue;
        fs::rename(path, aside, ec);
        if (ec) return {};
        for (const char* suffix : {"-wal", "-journal"}) {
            const fs::path log(path.string() + suffix);
            if (fs::exists(log, ec)) fs::rename(log, aside.string() + suffix, ec);
        }
        fs::remove(path.string() + "-shm", ec);
        return aside;
    }
    return {};
}

}  // namespace

bool SeedDataFolder(const fs::path& folder, const fs::path& shippedFile, fs::path* setAsideAs) {
    std::error_code ec;
    const fs::path target = folder / MainDBFileName;
    fs::create_directories(folder, ec);
    if (unusableMainDatabase(target) && fs::is_regular_file(shippedFile, ec)) {
        const fs::path aside = setAside(target);
        if (aside.empty()) return false;
        if (setAsideAs) *setAsideAs = aside;
    }
    if (fs::exists(target, ec)) return true;
    if (!fs::is_regular_file(shippedFile, ec)) return false;
    const fs::path partial = folder / (std::string(MainDBFileName) + ".part" + std::to_string(::getpid()));
    if (!fs::copy_file(shippedFile, partial, fs::copy_options::overwrite_existing, ec)) {
        fs::remove(partial, ec);
        return false;
    }
    fs::permissions(partial, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
    fs::rename(partial, target, ec);
    if (ec) {
        fs::remove(partial, ec);
        return false;
    }
    return true;
}

void ReportMainDatabaseSetAside(const fs::path& folder, const fs::path& setAsideAs) {
    ReportError(LangText(1), "The main database " + (folder / MainDBFileName).string() +
                                 " could not be used. It was kept as " + setAsideAs.string() +
                                 ", and the main database shipped with the program took its place.");
}

}  // namespace orvi
