// The sixteen symbologies by code: name, element counts per character (for the
// bar density), minimum bar height and encoder.
#pragma once

#include <string_view>

#include "Encoded.h"

namespace orvi::barcode {

using EncoderFn = int (*)(const EncodeInput&, Encoded&);

struct Symbology {
    std::string_view name;
    int narrowPerChar;
    int widePerChar;
    double minHeightInch;
    EncoderFn encode;
};

constexpr int kSymbologyCount = 16;
constexpr int kBarTypeUpcE = 8;
constexpr int kBarTypePostNet = 6;
constexpr int kBarTypeFim = 13;

// The record of a code 0..15.
const Symbology& SymbologyOf(int barType);

// Every symbology's default font: height -11 (screen pixels), face "ARIAL".
constexpr int kDefaultFontHeight = -11;
constexpr std::string_view kDefaultFontFace = "ARIAL";

}  // namespace orvi::barcode
