// The full-ASCII table shared by Code 39 and Code 93: each ASCII code as one or
// two base characters, the first of a pair being the shift character $ % / or +.
#pragma once

#include <string_view>

namespace orvi::barcode {

// The Code 39 spelling of an ASCII code (below 128).
std::string_view FullAsciiCode39(unsigned char c);

}  // namespace orvi::barcode
