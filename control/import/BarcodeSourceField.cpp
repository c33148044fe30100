/*
 * Maps the card's barcode source position to the company item column name that supplies barcodes.
 */
#include "control/import/BarcodeSourceField.h"

namespace orvi {

std::string BarcodeSourceField(int16_t source) {
    switch (source) {
        case -1:
        case 0:
            return "CodeBars";
        case 1:
            return "SuppCatNum";
        default:
            return {};
    }
}

}  // namespace orvi
