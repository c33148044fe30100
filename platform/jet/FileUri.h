// The URI by which SQLite opens or attaches a database file: the path with
// every byte but the unreserved ones percent-encoded, so that a name with
// "?", "#" or "%" names the file itself, and with an open mode when one is
// given ("ro", "rw", "rwc").
#pragma once

#include <filesystem>
#include <string>

namespace orvi::jet {

std::string FileUri(const std::filesystem::path& path, const char* mode = nullptr);

}  // namespace orvi::jet
