/*
 * Finds and prepares folders of the current user under the temporary folder. RequireOwnFolder
 * creates a folder with mode 0700, or accepts an existing one after lstat shows a real folder, not
 * a link, owned by the user, and narrows any wider mode to 0700. UserTempFolder applies it to a
 * folder named by the user id, and PreparePageFolder to a named folder inside that, then deletes
 * the folder's files and links.
 */
#include "control/output/TempFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace orvi {

namespace fs = std::filesystem;

namespace {

// Checks that path is a real folder of the user's (not a link), creating it
// when missing, and leaves it readable by the user alone.
void RequireOwnFolder(const fs::path& path) {
    // EEXIST is accepted so that an existing folder goes on to the checks below.
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        throw TempFolderError("The folder " + path.string() + " cannot be created: " + std::strerror(errno));
    struct stat st {};
    // lstat, not stat, so a link is seen as the link itself rather than its target.
    if (::lstat(path.c_str(), &st) != 0)
        throw TempFolderError("The folder " + path.string() + " cannot be read: " + std::strerror(errno));
    if (S_ISLNK(st.st_mode))
        throw TempFolderError("The folder " + path.string() + " is a link; it is not used.");
    if (!S_ISDIR(st.st_mode)) throw TempFolderError(path.string() + " is not a folder; it is not used.");
    if (st.st_uid != ::getuid())
        throw TempFolderError("The folder " + path.string() + " belongs to another user; it is not used.");
    // Any group or other bit narrows the folder; e.g. 0755 & 0077 = 0055, so chmod sets 0700.
    if ((st.st_mode & 0077) != 0 && ::chmod(path.c_str(), 0700) != 0)
        throw TempFolderError("The folder " + path.string() +
                              " cannot be made private: " + std::strerror(errno));
}

}  // namespace

fs::path UserTempFolder() {
    const char* tmp = std::getenv("TMPDIR");
    // An unset or empty TMPDIR falls back to /tmp.
    const fs::path base = (tmp && *tmp) ? fs::path(tmp) : fs::path("/tmp");
    // E.g. user id 1000 gives "orvilab-1000".
    const fs::path folder = base / ("orvilab-" + std::to_string(::getuid()));
    RequireOwnFolder(folder);
    return folder;
}

fs::path PreparePageFolder(const std::string& name) {
    const fs::path folder = UserTempFolder() / name;
    RequireOwnFolder(folder);
    // Folders that are not links are kept; files and links are removed, and fs::remove throws a
    // filesystem error naming the path when it fails.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.is_directory(/*no follow*/) && !entry.is_symlink()) continue;
        fs::remove(entry.path());
    }
    return folder;
}

}  // namespace orvi
