/*
 * Compares a scanned code with a line's key: a Null or empty key never matches, digit-only codes
 * against digit-only reference keys compare by value, and everything else compares as Unicode text
 * without regard to case.
 */
#include "control/dlog/PackKeyMatch.h"

#include <QString>
#include <algorithm>
#include <cctype>

namespace orvi {

namespace {

bool allDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

// The digits without their leading zeros ("" for zero), so that numbers of
// any length compare without overflowing.
std::string_view significant(std::string_view digits) {
    // Example: "00123" gives "123" and "000" gives "", so "0" and "00" match each other.
    const size_t first = digits.find_first_not_of('0');
    return first == std::string_view::npos ? std::string_view{} : digits.substr(first);
}

}  // namespace

bool PackKeyMatches(const Variant& lineKey, std::string_view scanned, int16_t keyKind) {
    if (lineKey.isNull() || lineKey.isEmpty()) return false;
    const std::string text = lineKey.toString();
    // A code with any non-digit, or any other key kind, falls through to the text compare, where
    // "00123" and "123" differ.
    if (keyKind == kPackKeyReference && allDigits(scanned) && allDigits(text))
        return significant(scanned) == significant(text);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))
               .compare(QString::fromUtf8(scanned.data(), static_cast<qsizetype>(scanned.size())),
                        Qt::CaseInsensitive) == 0;
}

}  // namespace orvi
