// Prices the document lines by their business partner's price list.
#pragma once

namespace orvi {

namespace jet {
class Database;
}

// In the temporary document database: every line whose document's partner
// has a price list (tAccountDef) in which the line's item has a price
// (tPriceList) gets that price as CardPrice; other lines keep theirs.
void SetDocLinesCardPrice(jet::Database& tempDb);

}  // namespace orvi
