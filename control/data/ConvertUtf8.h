// Text positions count characters, not bytes: UTF-8 text is turned into one
// code point per character and back. Bytes that are not valid UTF-8 are kept
// as they are through the round trip (each becomes a stand-in code point in
// U+DC80..U+DCFF, written back as the original byte).
#pragma once

#include <string>
#include <string_view>

namespace orvi {

std::u32string Utf8ToChars(std::string_view text);
std::string CharsToUtf8(std::u32string_view chars);
// True when the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool IsValidUtf8(std::string_view text);
// Text of the Windows Hebrew code page (windows-1255) as UTF-8; bytes the code
// page leaves undefined become U+FFFD.
std::string Windows1255ToUtf8(std::string_view text);

}  // namespace orvi
