/*
 * Keeps each program's settings in an ini file in an "orvilab" subfolder of the user's generic
 * configuration folder. A SettingsStore reads its file once, on first use, and answers lookups
 * from that text. set only queues changes; save applies them under an exclusive lock to a fresh
 * reading of the file, writes the result to a temporary file and renames it into place. A file
 * that cannot be read or is damaged makes lookups give their defaults and makes save refuse to
 * touch it. GetSetting, SaveSetting and SettingsProblem each use a new store per call.
 */
#include "platform/settings/SettingsStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QStandardPaths>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace orvi {

namespace fs = std::filesystem;

namespace {

// A file descriptor closed when it goes.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // Closes now; false when the close reported an error (a write that failed late).
    bool close() {
        // fd_ is cleared first, so the destructor will not close the descriptor a second time.
        const int fd = fd_;
        fd_ = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int fd_;
};

std::string reason(int error) {
    return std::strerror(error);
}

struct StoreText {
    std::optional<IniText> ini;  // nothing: no file yet
    std::string problem;
};

// Reads the store's file whole, telling an absent file (no problem) from one
// that is there but cannot be read (its folder or file closed to the user, a
// folder in its place) or that is damaged.
StoreText readStore(const fs::path& file) {
    StoreText out;
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    // Any failure other than a missing path is reported; a missing file is no problem and leaves
    // ini empty.
    if (ec && ec != std::errc::no_such_file_or_directory) {
        out.problem = "The settings file " + file.string() + " cannot be read: " + ec.message() + ".";
        return out;
    }
    if (!fs::exists(status)) return out;
    if (!fs::is_regular_file(status)) {
        out.problem = "The settings file " + file.string() + " is not a file.";
        return out;
    }
    Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        out.problem = "The settings file " + file.string() + " cannot be read: " + reason(errno) + ".";
        return out;
    }
    std::string text;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            // A read cut short by a signal is retried rather than reported.
            if (errno == EINTR) continue;
            out.problem = "The settings file " + file.string() + " cannot be read: " + reason(errno) + ".";
            return out;
        }
        text.append(buffer, static_cast<size_t>(n));
    }
    IniText ini(std::move(text));
    // A damaged file is reported rather than loaded, so save refuses to rewrite it.
    if (!ini.wellFormed()) {
        out.problem = "The settings file " + file.string() + " is damaged and cannot be read.";
        return out;
    }
    out.ini = std::move(ini);
    return out;
}

bool writeAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A write of zero bytes counts as failure, so the loop cannot spin without progress.
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Creates the settings folder, for the user alone, when it is missing; an
// existing folder keeps the mode its owner gave it.
void ensureFolder(const fs::path& folder) {
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return;
    // create_directories also returns false when the folder already exists, so the folder is
    // checked again before anything is reported.
    if (!fs::create_directories(folder, ec) || ec) {
        if (!fs::is_directory(folder)) {
            throw SettingsError("The settings folder " + folder.string() + " cannot be created: " +
                                (ec ? ec.message() : std::string("a file stands in its place")));
        }
        return;  // made by another program at the same moment
    }
    // Only a folder made here is set to owner-only access (0700).
    fs::permissions(folder, fs::perms::owner_all, ec);
}

}  // namespace

fs::path SettingsFolder() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return fs::path(base.toStdString()) / "orvilab";
}

fs::path SettingsFile(const std::string& app) {
    return SettingsFolder() / (app + ".ini");
}

void SettingsStore::load() {
    if (loaded_) return;
    // The flag is set before reading, so a failed read is not retried by later calls and its
    // problem stays.
    loaded_ = true;
    StoreText read = readStore(SettingsFile(app_));
    problem_ = std::move(read.problem);
    if (read.ini) text_ = std::move(*read.ini);
}

const std::string& SettingsStore::problem() {
    load();
    return problem_;
}

std::string SettingsStore::get(const std::string& section, const std::string& key, const std::string& def) {
    load();
    // While the file has a problem, every lookup gives the default.
    if (!problem_.empty()) return def;
    return text_.value(section, key).value_or(def);
}

void SettingsStore::set(const std::string& section, const std::string& key, const std::string& value) {
    // Nothing is written until save, and the file is not read here.
    pending_.push_back({section, key, value});
}

void SettingsStore::save() {
    if (pending_.empty()) return;
    const fs::path file = SettingsFile(app_);
    const fs::path folder = file.parent_path();
    ensureFolder(folder);

    // Several programs (or several copies of this one) may save at once:
    // each reads and rewrites the file while it holds the lock.
    const fs::path lockPath = fs::path(file.string() + ".lock");
    // The lock is on a separate file, since the settings file itself is replaced by rename; the
    // lock is released when this descriptor closes, on return or on throw.
    Fd lock(::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    if (lock.get() < 0)
        throw SettingsError("The settings file " + file.string() + " cannot be written: " + reason(errno) +
                            ".");
    // Waits for other savers, retrying when a signal interrupts the wait.
    while (::flock(lock.get(), LOCK_EX) != 0 && errno == EINTR) {
    }

    // The file is read again under the lock, so keys other programs saved since this store loaded
    // are kept.
    StoreText current = readStore(file);
    if (!current.problem.empty()) throw SettingsError(current.problem + " It is left as it was.");
    IniText text = current.ini ? std::move(*current.ini) : IniText();
    // Changes apply in the order set, so a later set of the same key wins.
    for (const Pending& p : pending_) text.setValue(p.section, p.key, p.value);
    const std::string bytes = text.text();

    const fs::path temporary =
        folder / ("." + file.filename().string() + ".tmp" + std::to_string(::getpid()));
    ::unlink(temporary.c_str());
    // The name holds the process id, so an existing file of that name can only be a leftover from
    // an earlier process with the same id; it was unlinked above so that O_EXCL can succeed.
    Fd out(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (out.get() < 0)
        throw SettingsError("The settings file " + file.string() + " cannot be written: " + reason(errno) +
                            ".");
    // fsync runs before rename, so the file's name never points at bytes not yet on disk.
    const bool written = writeAll(out.get(), bytes) && ::fsync(out.get()) == 0;
    // The close is checked too, since some write errors are only reported then; either failure
    // removes the temporary file and leaves the settings file untouched.
    if (!out.close() || !written) {
        ::unlink(temporary.c_str());
        throw SettingsError("The settings file " + file.string() +
                            " could not be written whole (is the disk full?); it is left as it was.");
    }
    // rename replaces the file in one step: readers see either the old text or the new.
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        throw SettingsError("The settings file " + file.string() + " cannot be written: " + reason(error) +
                            ".");
    }
    // The queue is cleared and the cached text replaced only after success; a failed save keeps
    // its pending changes.
    pending_.clear();
    loaded_ = true;
    problem_.clear();
    text_ = std::move(text);
}

std::string GetSetting(const std::string& app, const std::string& section, const std::string& key,
                       const std::string& def) {
    SettingsStore store(app);
    // A problem is reported on standard error and the default is used, so a bad file does not stop
    // the caller.
    if (const std::string& problem = store.problem(); !problem.empty()) {
        std::fprintf(stderr, "%s The stored value of %s.%s is not used.\n", problem.c_str(), section.c_str(),
                     key.c_str());
        return def;
    }
    return store.get(section, key, def);
}

void SaveSetting(const std::string& app, const std::string& section, const std::string& key,
                 const std::string& value) {
    SettingsStore store(app);
    store.set(section, key, value);
    // Each call reads, locks and rewrites the file on its own.
    store.save();
}

std::string SettingsProblem(const std::string& app) {
    return SettingsStore(app).problem();
}

}  // namespace orvi
