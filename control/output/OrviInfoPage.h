// What the local information pages write alike: text literals for the local
// database, money cells, and the run that removes a half-written page and
// turns any failure into the pages' typed error.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/variant/Variant.h"

namespace orvi {

struct OrviPageWords;

namespace orviinfo {

// The text as a literal of the local database: quotes doubled, in quotes.
std::string SqlText(std::string_view text);

// "#,##0.00" of a number; Null gives "".
std::string Money(const Variant& value);

// Runs write; on any failure the file is removed and the failure raised as
// OperationError titled with language text 1.
void WritePageFile(const std::filesystem::path& file, const OrviPageWords& words,
                   const std::function<void()>& write);

}  // namespace orviinfo
}  // namespace orvi
