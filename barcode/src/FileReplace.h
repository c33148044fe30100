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

// Writes `bytes` as an unnamed file in the name's folder and links it under
// the name; an existing name is replaced by renaming a temporary name of the
// same folder over it. Where the file system has no unnamed files, the bytes
// go to the temporary name first.
ReplaceResult ReplaceFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace orvi::barcode
