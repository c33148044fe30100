// Writing an output file so that its name only ever holds the old file or the
// whole new one: a failed write leaves an existing file as it was.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orvi::barcode {

enum class ReplaceResult {
    Written,
    NotCreated,   // the new file could not be made (no folder, no room, no right)
    NotReplaced,  // a file or folder of the name exists and was not replaced
};

// Writes `bytes` under `path`. A free name is created exclusively and written
// in one write (removed again when that fails). A taken name is replaced by
// renaming a temporary name of the same folder over it once the new file is
// whole: an unnamed file linked under the temporary name, or where the file
// system has no unnamed files, a file made under it.
ReplaceResult ReplaceFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace orvi::barcode
