// The company readers of a document preparation started from the card: the
// document import with its options read from the card now, over a company
// connection of its own per read.
#pragma once

#include "control/import/PrepareDocLabels.h"

namespace orvi {

class MainCard;

// The readers; a reader's question answered No ends the preparation.
DocPrepReaders CompanyDocReaders(MainCard& card);

}  // namespace orvi
