// Moves what the item-table readers appended to the item-import database into
// the items database it links: alternate keys, special prices, product trees
// and price-list prices.
#pragma once

#include <cstdint>
#include <string>

namespace orvi {

// In one transaction: adds or updates the alternate keys (an existing row's
// alternate barcode is kept) and the special prices, replaces the components
// of every tree father read by the components read, and adds or updates the
// prices of lists 1 to the bound, one statement per list. The bound is
// maxPriceListNum (the company's highest list), or the highest list read when
// that is 0. Nothing is deleted from the alternate keys, special prices or
// price lists. A failure (the items database locked by another program, for
// one) raises OperationError and changes nothing.
void MergeImportedTables(const std::string& tempItemsPath, int16_t maxPriceListNum);

}  // namespace orvi
