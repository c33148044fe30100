#include "control/data/Address.h"

#include <optional>

#include "control/data/ConvertUtf8.h"
#include "control/data/Shared.h"

namespace orvi {

namespace {

bool present(const Variant& part) {
    return !part.isNull() && !part.toString().empty();
}

}  // namespace

std::string JoinAddress(const Variant& p1, const Variant& p2, const Variant& p3, const Variant& p4,
                        const Variant& p5) {
    const std::string& sep = shared().AddressSeparator;
    std::string r = present(p1) ? p1.toString() : std::string();
    const auto onNewLine = [&](const Variant& part) {
        if (!present(part)) return;
        if (!r.empty()) r += sep;
        r += part.toString();
    };
    onNewLine(p2);
    if (present(p3)) {
        // The third part shares the second part's line; without a second part
        // it starts its own line rather than being glued to the first.
        if (present(p2))
            r += " ";
        else if (!r.empty())
            r += sep;
        r += p3.toString();
    }
    onNewLine(p4);
    onNewLine(p5);
    return r;
}

Variant ConvertLineBreaks(const Variant& value) {
    if (value.isNull()) return Variant(std::string());
    std::string out;
    for (char c : value.toString()) {
        if (c == '\r')
            out += shared().AddressSeparator;
        else
            out += c;
    }
    return Variant(out);
}

std::string WrapAtSpaces(const Variant& text, int16_t width) {
    if (text.isNull()) return {};
    const std::u32string in = Utf8ToChars(text.toString());
    const std::u32string sep = Utf8ToChars(shared().AddressSeparator);
    std::u32string r;
    size_t lineStart = 0;             // where the current line begins in r
    std::optional<size_t> lastBlank;  // the last blank of the current line, in r
    size_t i = 0;
    while (i < in.size()) {
        const char32_t c = in[i];
        const size_t lineLength = r.size() - lineStart;
        if (width > 0 && lineLength + 1 >= static_cast<size_t>(width) && lineLength > 0) {
            if (lastBlank) {
                // Break at the line's last blank and read again what followed it.
                i -= r.size() - *lastBlank - 1;
                r.resize(*lastBlank);
            } else if (c == U' ') {
                // No blank before: the blank just read is the break.
                ++i;
            }
            // Otherwise a word as long as the line is cut here.
            r += sep;
            lineStart = r.size();
            lastBlank.reset();
            continue;
        }
        if (c == U' ') lastBlank = r.size();
        r += c;
        ++i;
    }
    return CharsToUtf8(r);
}

}  // namespace orvi
