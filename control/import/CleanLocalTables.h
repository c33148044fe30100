// Empties the local item tables an item import is asked to start without.
#pragma once

#include <string>

#include "control/data/Progress.h"
#include "control/import/ItemImportOptions.h"

namespace orvi {

// With cleanItems: empties tItems, and tAlterPrices too when special prices
// are imported; with cleanAlterKeys: empties tAlterKeys. Each step shows its
// text. dbPath is a local database that reaches the item tables (the
// temporary document database links them). Errors pass to the caller.
void CleanLocalTables(const ItemImportOptions& options, const std::string& dbPath, Progress& progress);

}  // namespace orvi
