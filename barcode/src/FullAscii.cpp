/*
 * Maps an ASCII code to its Code 39 full-ASCII spelling through one 128-entry table. Plain digits,
 * capitals, space, '-' and '.' spell as themselves; every other code becomes a shift character
 * followed by a base character.
 */
#include "FullAscii.h"

#include <array>

namespace orvi::barcode {

namespace {
// Indexed by ASCII code. ':' is "/Z" and ';' to '?' are "%F" to "%J", as the
// published table has them.
constexpr std::array<std::string_view, 128> kTable = {
    "%U", "$A", "$B", "$C", "$D", "$E", "$F", "$G",
    "$H", "$I", "$J", "$K", "$L", "$M", "$N", "$O",  // 0-15
    "$P", "$Q", "$R", "$S", "$T", "$U", "$V", "$W",
    "$X", "$Y", "$Z", "%A", "%B", "%C", "%D", "%E",  // 16-31
    " ",  "/A", "/B", "/C", "/D", "/E", "/F", "/G",
    "/H", "/I", "/J", "/K", "/L", "-",  ".",  "/O",  // 32-47
    "0",  "1",  "2",  "3",  "4",  "5",  "6",  "7",
    "8",  "9",  "/Z", "%F", "%G", "%H", "%I", "%J",  // 48-63
    "%V", "A",  "B",  "C",  "D",  "E",  "F",  "G",
    "H",  "I",  "J",  "K",  "L",  "M",  "N",  "O",  // 64-79
    "P",  "Q",  "R",  "S",  "T",  "U",  "V",  "W",
    "X",  "Y",  "Z",  "%K", "%L", "%M", "%N", "%O",  // 80-95
    "%W", "+A", "+B", "+C", "+D", "+E", "+F", "+G",
    "+H", "+I", "+J", "+K", "+L", "+M", "+N", "+O",  // 96-111
    "+P", "+Q", "+R", "+S", "+T", "+U", "+V", "+W",
    "+X", "+Y", "+Z", "%P", "%Q", "%R", "%S", "%T",  // 112-127
};
}  // namespace

// Masking with 0x7F keeps the index inside the table for any byte, folding codes 128 to 255 onto 0
// to 127; for example 0xC1 reads entry 0x41 and yields "A".
std::string_view FullAsciiCode39(unsigned char c) {
    return kTable[c & 0x7F];
}

}  // namespace orvi::barcode
