#include "control/import/CompanySource.h"

#include <stdexcept>

#if __has_include("control/data/DocFilters.h")
#include "control/data/DocFilters.h"
#include "control/data/DocScope.h"
#define ORVI_HAS_DOC_SCOPE 1
#endif

namespace orvi {

CompanySource CompanySource::Of(const std::string& itemTable, bool withCard, const DocScope* scope) {
    if (!scope) return {};
#ifdef ORVI_HAS_DOC_SCOPE
    CompanySource s;
    s.tables =
        std::string(withCard ? ", OCRD C" : "") + ", " + scope->HeadTable + " H, " + scope->LineTable + " L";
    s.join = BuildDocItemsJoin(itemTable, withCard, *scope);
    return s;
#else
    (void)itemTable;
    (void)withCard;
    throw std::logic_error("Reading by documents is not available in this version.");
#endif
}

}  // namespace orvi
