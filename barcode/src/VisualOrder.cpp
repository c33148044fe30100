/*
 * Reorders a line of UTF-32 characters from logical order into display order with a simplified
 * bidirectional pass. Each character is classed by code-point range, the line's base direction is
 * its first non-neutral class, and runs of neutrals are resolved against their neighbours. Levels
 * follow from the classes, bracket characters at odd levels are mirrored, and runs are reversed
 * from the highest level down. A line with no right-to-left character comes back unchanged.
 */
#include "VisualOrder.h"

#include <algorithm>
#include <vector>

namespace orvi::barcode {

namespace {
enum class Kind { Rtl, Ltr, Neutral };

Kind KindOf(char32_t c) {
    if ((c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF))
        return Kind::Rtl;
    // The right-to-left test runs first, so every other code point from 0xC0 up counts as
    // left-to-right.
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0xC0)
        return Kind::Ltr;
    return Kind::Neutral;
}

char32_t Mirrored(char32_t c) {
    switch (c) {
        case '(':
            return ')';
        case ')':
            return '(';
        case '[':
            return ']';
        case ']':
            return '[';
        case '{':
            return '}';
        case '}':
            return '{';
        case '<':
            return '>';
        case '>':
            return '<';
        default:
            return c;
    }
}
}  // namespace

std::u32string VisualOrder(const std::u32string& logical) {
    size_t n = logical.size();
    std::vector<Kind> kind(n);
    Kind base = Kind::Ltr;
    bool any = false;
    for (size_t i = 0; i < n; ++i) {
        kind[i] = KindOf(logical[i]);
        if (kind[i] == Kind::Rtl) any = true;
    }
    if (!any) return logical;
    for (Kind k : kind)
        if (k != Kind::Neutral) {
            base = k;
            break;
        }
    // Neutrals between two letters of one direction take it; others the line's.
    for (size_t i = 0; i < n;) {
        if (kind[i] != Kind::Neutral) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < n && kind[j] == Kind::Neutral) ++j;
        // A neutral run at either end of the line compares against the base direction, so it
        // always takes the base.
        Kind before = i > 0 ? kind[i - 1] : base;
        Kind after = j < n ? kind[j] : base;
        std::fill(kind.begin() + static_cast<long>(i), kind.begin() + static_cast<long>(j),
                  before == after ? before : base);
        i = j;
    }
    // Levels: right-to-left odd, left-to-right even above the line's level.
    int baseLevel = base == Kind::Rtl ? 1 : 0;
    std::vector<int> level(n);
    // In a right-to-left line, left-to-right characters get level 2 so that they are reversed
    // twice and keep their own order.
    for (size_t i = 0; i < n; ++i) level[i] = kind[i] == Kind::Rtl ? 1 : (baseLevel == 1 ? 2 : 0);
    std::u32string visual = logical;
    for (size_t i = 0; i < n; ++i)
        if (level[i] % 2) visual[i] = Mirrored(visual[i]);
    // Reverse every run at or above each level, from the highest down to 1.
    int top = *std::max_element(level.begin(), level.end());
    for (int l = top; l >= 1; --l)
        for (size_t i = 0; i < n;) {
            if (level[i] < l) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < n && level[j] >= l) ++j;
            std::reverse(visual.begin() + static_cast<long>(i), visual.begin() + static_cast<long>(j));
            // The levels move with their characters, so the next lower pass finds its runs where
            // the characters now stand. For example, levels [1,1,2,2] first reverse positions 2–3,
            // then all four; the level-2 pair reads forward again, on the left.
            std::reverse(level.begin() + static_cast<long>(i), level.begin() + static_cast<long>(j));
            i = j;
        }
    return visual;
}

}  // namespace orvi::barcode
