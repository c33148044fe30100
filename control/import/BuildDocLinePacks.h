// Splits the included document lines into packs for the pack labels.
#pragma once

namespace orvi {

namespace jet {
class Database;
}

// Empties tDocLinePacks, then for every included line of an included
// document: packs of PackUN (the whole quantity when PackUN is 0), numbered
// from 1, the last holding the rest; none for a quantity that rounds to 0 or
// less, one pack of the whole quantity when the pack units round to 0. A line
// that would need more than 32767 packs throws OperationError.
void BuildDocLinePacks(jet::Database& tempDb);

}  // namespace orvi
