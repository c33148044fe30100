// What the local information pages write alike: text literals for the local
// database.
#pragma once

#include <string>
#include <string_view>

namespace orvi::orviinfo {

// The text as a literal of the local database: quotes doubled, in quotes.
std::string SqlText(std::string_view text);

}  // namespace orvi::orviinfo
