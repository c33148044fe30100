#include "control/data/DataFolder.h"

#include <unistd.h>

#include <cstdlib>

#include "control/data/LocalDbFiles.h"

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

bool SeedDataFolder(const fs::path& folder, const fs::path& shippedFile) {
    std::error_code ec;
    const fs::path target = folder / MainDBFileName;
    fs::create_directories(folder, ec);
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

}  // namespace orvi
