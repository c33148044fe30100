/*
 * Holds the sixteen symbology records in a constant table indexed by bar type code, and
 * SymbologyOf hands out references into it. Several codes share one encoder: the Code 128 family
 * (1, 11, 12, 14, 15) and EAN 8/13 (9, 10). EncodeEan, for example, tells 8 from 13 by the bar
 * type in its input.
 */
#include "Symbology.h"

#include <array>

#include "Encoders.h"

namespace orvi::barcode {

namespace {
constexpr std::array<Symbology, kSymbologyCount> kTable = {{
    {"Code 39", 6, 3, 0.3, EncodeCode39},                    // 0
    {"Code 128", 11, 0, 0.3, EncodeCode128},                 // 1
    {"Code 93", 9, 0, 0.3, EncodeCode93},                    // 2
    {"Codabar", 5, 2, 0.3, EncodeCodabar},                   // 3
    {"Interleaved 2 of 5", 3, 2, 1.0, EncodeInterleaved25},  // 4
    {"MSI Code (MOD 10)", 4, 4, 0.3, EncodeMsi},             // 5
    {"PostNet", 10, 0, 0.125, EncodePostNet},                // 6
    {"UPC A", 7, 0, 1.0, EncodeUpcA},                        // 7
    {"UPC E", 7, 0, 1.0, EncodeUpcE},                        // 8
    {"EAN 8", 7, 0, 1.0, EncodeEan},                         // 9
    {"EAN 13", 7, 0, 1.0, EncodeEan},                        // 10
    {"UCC 128", 11, 0, 0.3, EncodeCode128},                  // 11
    {"EAN 128", 11, 0, 0.3, EncodeCode128},                  // 12
    {"FIM", 11, 0, 0.3, EncodeFim},                          // 13
    {"Code 128 SET A", 11, 0, 0.3, EncodeCode128},           // 14
    {"Code 128 SET B", 11, 0, 0.3, EncodeCode128},           // 15
}};
}  // namespace

const Symbology& SymbologyOf(int barType) {
    // The index is not checked, so barType must lie in 0..15.
    return kTable[static_cast<size_t>(barType)];
}

}  // namespace orvi::barcode
