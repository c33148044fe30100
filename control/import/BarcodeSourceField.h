// The company item column that supplies an item's barcode.
#pragma once

#include <cstdint>
#include <string>

namespace orvi {

// By the card's barcode source position: -1 or 0 "CodeBars", 1 "SuppCatNum", any other "".
std::string BarcodeSourceField(int16_t source);

}  // namespace orvi
