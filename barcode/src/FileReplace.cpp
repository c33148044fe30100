#include "FileReplace.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <functional>

namespace orvi::barcode {

namespace {

bool WriteAll(int fd, const std::vector<uint8_t>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

std::string FolderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A hidden name beside `path` that no other writer picks: the process, the
// thread and the clock in it; `attempt` varies it after a collision.
std::string TemporaryName(const std::string& path, int attempt) {
    size_t slash = path.find_last_of('/');
    std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    auto tick = std::chrono::steady_clock::now().time_since_epoch().count();
    size_t thread = std::hash<pthread_t>()(::pthread_self());
    return folder + "." + name + "." + std::to_string(::getpid()) + "-" + std::to_string(thread % 1000000) +
           "-" + std::to_string(tick % 1000000000) + "-" + std::to_string(attempt) + ".tmp";
}

// The outcome of a failed write: whether the name is taken.
ReplaceResult Failure(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 ? ReplaceResult::NotReplaced : ReplaceResult::NotCreated;
}

// Renames `temporary` over `path`; the temporary name is removed when that fails.
ReplaceResult RenameOver(const std::string& temporary, const std::string& path) {
    if (::rename(temporary.c_str(), path.c_str()) == 0) return ReplaceResult::Written;
    ::unlink(temporary.c_str());
    return Failure(path);
}

constexpr int kAttempts = 16;

// Gives the unnamed file `fd` the name `path`: through the descriptor itself
// where the kernel allows it to the file's opener, else through /proc.
int LinkUnnamed(int fd, const std::string& path) {
    if (::linkat(fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0) return 0;
    if (errno != ENOENT && errno != EPERM) return -1;
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW);
}

// The bytes under a temporary name, then renamed over the name.
ReplaceResult ViaTemporaryName(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < kAttempts && fd < 0; ++attempt) {
        temporary = TemporaryName(path, attempt);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return Failure(path);
    const bool written = WriteAll(fd, bytes);
    if (::close(fd) != 0 || !written) {
        ::unlink(temporary.c_str());
        return Failure(path);
    }
    return RenameOver(temporary, path);
}

// A taken name: the bytes go to an unnamed file of the folder that is linked
// under a temporary name and renamed over the old file, so that the name holds
// the old file until the new one is whole.
ReplaceResult ReplaceTaken(const std::string& path, const std::vector<uint8_t>& bytes) {
    int fd = ::open(FolderOf(path).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0) return ViaTemporaryName(path, bytes);
    // An unnamed file: nothing to clean up when writing it fails.
    if (!WriteAll(fd, bytes)) {
        ::close(fd);
        return Failure(path);
    }
    ReplaceResult result = ReplaceResult::NotReplaced;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        std::string temporary = TemporaryName(path, attempt);
        if (LinkUnnamed(fd, temporary) == 0) {
            result = RenameOver(temporary, path);
            break;
        }
        if (errno != EEXIST) {
            // No way to name an unnamed file here (no /proc, say): the plain way.
            ::close(fd);
            return ViaTemporaryName(path, bytes);
        }
    }
    ::close(fd);
    return result == ReplaceResult::Written ? result : Failure(path);
}

}  // namespace

ReplaceResult ReplaceFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    // A free name is made here and written whole with one write: when that
    // fails, the file is removed again and no earlier file is touched.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
        const bool written = WriteAll(fd, bytes);
        if (::close(fd) == 0 && written) return ReplaceResult::Written;
        ::unlink(path.c_str());
        return ReplaceResult::NotCreated;
    }
    if (errno != EEXIST) return Failure(path);
    return ReplaceTaken(path, bytes);
}

}  // namespace orvi::barcode
