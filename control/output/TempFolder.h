// The per-user temporary folder that generated pages and their images live
// in: $TMPDIR (else /tmp) plus a folder of the user's own, readable by the
// user alone. A folder that is a link, not a folder, or another user's is
// refused rather than written into: a shared temporary folder must not let
// another user read the pages or put a link where a page is written.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace orvi {

class TempFolderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The user's temporary folder, created (mode 0700) when missing; an existing
// one of the user's with wider access is narrowed to 0700. Throws
// TempFolderError naming the folder when it cannot be used.
std::filesystem::path UserTempFolder();

// A page folder below the user's temporary folder ("orvlab" for the label
// page, its images and the check list), emptied of every file when it exists,
// created otherwise. Folders inside it are left alone. Throws TempFolderError
// (or a filesystem error naming the file) when it cannot be prepared.
std::filesystem::path PreparePageFolder(const std::string& name);

// The label page folder, as PreparePageFolder("orvlab") leaves it.
inline constexpr const char* kLabelFolderName = "orvlab";

}  // namespace orvi
