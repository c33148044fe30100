// A fresh folder under the system's temporary folder, removed with its content.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace orvi::test {

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vostbc-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in pattern in place and creates the folder, accessible to
        // the owner alone.
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ec;
        // Restores owner access first, so remove_all can enter a folder a test made unreadable.
        // Errors are ignored.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    // Returns a string, ready for the library's C calls.
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

}  // namespace orvi::test
