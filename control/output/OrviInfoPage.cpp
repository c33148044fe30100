/*
 * Quotes text for the local database by doubling each single quote, so it's becomes 'it''s'.
 */
#include "control/output/OrviInfoPage.h"

namespace orvi::orviinfo {

std::string SqlText(std::string_view text) {
    std::string out = "'";
    for (char c : text) {
        out += c;
        if (c == '\'') out += '\'';
    }
    return out + "'";
}

}  // namespace orvi::orviinfo
