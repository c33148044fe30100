// The item import of the document road: the items in the lines of the
// documents a document import just read, with their alternate keys, special
// prices and prices, brought up to date before labels are prepared.
#pragma once

#include <string>

#include "control/data/DocScope.h"
#include "control/data/Progress.h"
#include "control/import/ItemImportOptions.h"

namespace orvi {

inline constexpr const char* kItemsByDocsErrorTitle = "Error while reading items by docs";

// Reads, one stage after the other, the items of the scope's documents into
// the items database reached through dbPath (the temporary document database
// links it), then, as the options tick them, the alternate keys and special
// prices of the documents' business partners (and their parent accounts) and
// the prices of those items into the item-import database at tempItemsPath;
// merges them and copies the barcode from an item parameter. Product trees
// are not read here. A stop ends the stage it reaches; the later readers each
// take at most a row, and the merge and the barcode step still run. A
// reader's failure raises its own OperationError and no later stage runs; any
// other failure raises OperationError titled kItemsByDocsErrorTitle.
void ImportItemsAndRelated(const ItemImportOptions& options, const std::string& connString,
                           const std::string& tempItemsPath, const std::string& dbPath, const DocScope& scope,
                           Progress& progress);

}  // namespace orvi
