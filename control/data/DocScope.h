// What a document import leaves for the readers that follow it in the same
// preparation: the company tables it read, its document kind (100 on the
// draft pass) and the condition that chose its documents.
//
// The item readers join their company queries to the same documents through
// BuildDocItemsJoin, so the scope travels as a value instead of shared state.
#pragma once

#include <cstdint>
#include <string>

namespace orvi {

struct DocScope {
    // The company database's header and line tables of the kind read.
    std::string HeadTable, LineTable;
    // The kind's WizFileID, or 100 on the draft pass.
    int16_t Kind = 0;
    // The document condition of BuildDocFilter (begins with " AND"), empty when no import ran.
    std::string Filter;
};

}  // namespace orvi
