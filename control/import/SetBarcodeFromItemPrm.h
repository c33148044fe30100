// Copies an item parameter into the items' barcodes, when the card's barcode
// source is "parameter number".
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace orvi {

// In the items database at itemsDbPath: when listIndex (the card's barcode
// source list position) is 1 and prm is a parameter number 1 to 12, every item
// whose parameter PRMnn is not Null gets it as its BarCode. Otherwise nothing
// changes.
void SetBarcodeFromItemPrm(const std::filesystem::path& itemsDbPath, int16_t listIndex,
                           const std::string& prm);

}  // namespace orvi
