// The encoders, one per symbology family. Each checks the data under the given
// settings and, when it is valid, fills the element string or the segments.
// Each returns 0 or the member error code; on an error `out` is meaningless.
#pragma once

#include <string_view>
#include <vector>

#include "Encoded.h"

namespace orvi::barcode {

int EncodeCode39(const EncodeInput& in, Encoded& out);
int EncodeCode93(const EncodeInput& in, Encoded& out);
int EncodeCodabar(const EncodeInput& in, Encoded& out);
int EncodeInterleaved25(const EncodeInput& in, Encoded& out);
int EncodeMsi(const EncodeInput& in, Encoded& out);
int EncodePostNet(const EncodeInput& in, Encoded& out);
int EncodeFim(const EncodeInput& in, Encoded& out);
// Code 128 in every form: automatic sets (1), forced set A (14) or B (15), and
// the UCC/EAN-128 framing (11, 12).
int EncodeCode128(const EncodeInput& in, Encoded& out);
int EncodeUpcA(const EncodeInput& in, Encoded& out);
int EncodeUpcE(const EncodeInput& in, Encoded& out);
int EncodeEan(const EncodeInput& in, Encoded& out);

// Check digit with weight 3 on the rightmost digit and every second one to its
// left, 1 on the others (Interleaved 2 of 5, UPC, EAN).
int Mod10Weight3Right(std::string_view digits);
// The Code 128 symbol values of an escape text, start character first, without
// check and stop characters.
int BuildCode128Values(std::string_view text, int type, bool escapes, std::vector<int>& values);

}  // namespace orvi::barcode
