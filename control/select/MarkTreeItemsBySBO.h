// Product-tree marking: the components of one parent item's tree in the
// company database are ticked in the local items store, each with the copies
// the parent's copies give for it.
#pragma once

#include <string>

namespace orvi {

namespace ado {
class Connection;
}
namespace jet {
class Database;
}

// Reads the tree of the parent (trees of type 'T' left out) and, for every
// component line whose item is in tItems, sets Copies = copies x component
// quantity / tree quantity (rounded half to even) and ticks PrintLabel; a
// component listed twice gets the copies of its last line. Components without
// a code or not in the local store are passed over. Returns true at the end.
// A failure raises OperationError titled "Error while reading trees:," and
// the component code being handled; the rows done before it stay.
bool MarkTreeItemsBySBO(ado::Connection& company, jet::Database& items, const std::string& itemKey,
                        double copies);

}  // namespace orvi
