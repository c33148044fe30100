// The item import: the company's items (with their prices, supplier names and
// chosen user fields) added to or updated in the local tItems and tItemPrms.
#pragma once

#include <string>

#include "control/data/Progress.h"
#include "control/import/ItemImportOptions.h"

namespace orvi {

struct DocScope;
namespace ado {
class Connection;
}

// The two company queries of the import: the count of distinct items (for
// the progress bar) and the items with every column the options ask for, in
// item code order.
struct ItemImportQueries {
    std::string count, items;
};
ItemImportQueries BuildItemImportQueries(const ItemImportOptions& options, const ado::Connection& connection,
                                         const DocScope* scope = nullptr);

// Reads the items of the options' code range (or, with a document scope, the
// items in the lines of the documents that import read) and writes each into
// tItems by its key, ignoring case: a new item is added, a known one updated
// in place, a local item the company lacks is left as it is. dbPath is a local
// database through which tItems and tItemPrms are reached (the items database
// or one that links its tables). A stop request ends the read; the rows
// written stay. A failure raises OperationError titled "Error while reading
// items: " and the current item code; the rows written before it stay.
void ImportItemsFromSBO(const ItemImportOptions& options, const std::string& connString,
                        const std::string& dbPath, Progress& progress, const DocScope* scope = nullptr);

}  // namespace orvi
