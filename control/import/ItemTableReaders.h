// The readers that copy item-related tables of the company database into the
// scratch tables of the item-import database, from where MergeImportedTables
// moves them into the items database: customers' own item codes, special
// prices, the prices of every price list, and product trees. One frame reads
// them all (count, rows, append, progress, stop, error); each member brings
// its queries, its row test and mapping, and its error title.
#pragma once

#include <string>

#include "control/data/Progress.h"

namespace orvi {

struct DocScope;

// Each reader appends to its scratch table of the item-import database at
// tempItemsPath the rows of the company whose item code lies in the range
// (empty ends are open) or, with a document scope, whose items are in the
// lines of the documents that import read. A row that repeats a key is
// skipped. A stop request ends the read; the rows appended stay. A failure
// raises OperationError under the member's title; the rows appended stay.

// OSCN into tTempAlterKeys: the smallest substitute of each customer and item
// ("?" when it is empty). By documents: only the documents' customers and
// their father cards.
void ReadSBOAlterKeys(const std::string& fromKey, const std::string& toKey, const std::string& connString,
                      const std::string& tempItemsPath, Progress& progress, const DocScope* scope = nullptr);

// OSPP into tTempAlterPrices: price and currency per customer and item (Null
// and empty stay empty). By documents: as the alternate keys.
void ReadSBOAlterPrices(const std::string& fromKey, const std::string& toKey, const std::string& connString,
                        const std::string& tempItemsPath, Progress& progress,
                        const DocScope* scope = nullptr);

// ITM1 into tTempPriceList: every price list but 0, a Null price as 0 and an
// empty currency as "?".
void ImportPriceLists(const std::string& fromKey, const std::string& toKey, const std::string& connString,
                      const std::string& tempItemsPath, Progress& progress, const DocScope* scope = nullptr);

// OITT and ITT1 into tTempItemTree: the components of every tree whose father
// code lies in the range, trees of type T left out; rows without a father or a
// child code are not written. A stop within a father's components leaves that
// father out, so that the merge keeps its stored tree whole.
void ImportItemTrees(const std::string& fromKey, const std::string& toKey, const std::string& connString,
                     const std::string& tempItemsPath, Progress& progress);

}  // namespace orvi
