// The item import of a document preparation started from the card: the
// items, keys and prices of the documents just read, with the card's item
// import options.
#pragma once

#include <functional>

#include "control/data/DocScope.h"
#include "control/import/PrepareDocLabels.h"

namespace orvi {

class MainCard;

// Reads the card's item import options now; the reader runs the document
// road's item import for the scope of each read and shows its error (or an
// option the import cannot take) in a critical box under the error's title,
// answering false.
std::function<bool(const DocPrepFiles&, const DocScope&)> ItemsByDocsReader(MainCard& card);

}  // namespace orvi
