/*
 * Builds the FROM and WHERE fragments that tie a company read to a document scope. Without a scope
 * both fragments stay empty, so the read covers its code range alone.
 */
#include "control/import/CompanySource.h"

#include "control/data/DocFilters.h"
#include "control/data/DocScope.h"

namespace orvi {

CompanySource CompanySource::Of(const std::string& itemTable, bool withCard, const DocScope* scope) {
    if (!scope) return {};
    CompanySource s;
    s.tables =
        std::string(withCard ? ", OCRD C" : "") + ", " + scope->HeadTable + " H, " + scope->LineTable + " L";
    s.join = BuildDocItemsJoin(itemTable, withCard, *scope);
    return s;
}

}  // namespace orvi
