// The packing control document: the document's heading and the packing
// grid as shown, on a page that prints itself when opened.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace orvi {

struct PackDocPage {
    std::string reference;
    std::string cardName;
    std::string docDate;
    // The grid's cell texts: row 0 the captions, then the lines.
    std::vector<std::vector<std::string>> rows;
};

// The page folder of the control document.
inline constexpr const char* kPackDocFolderName = "orh7lab";

// Writes the page to the file, replacing it; values are written as text.
void CreatePackDocFile(const std::filesystem::path& file, const PackDocPage& page);
// Empties the page folder (files only), writes "orh7lab5.htm" there and
// returns its path.
std::filesystem::path CreatePackDocFile(const PackDocPage& page);
// Shows the page in the page window.
void ShowPackDocFile(const std::filesystem::path& file);

}  // namespace orvi
