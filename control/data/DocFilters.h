// Conditions shared by the card's commands and the imports: the item filter
// over the local items table, the document condition over a company document
// header table, and the join that ties a company item query to the lines of
// the documents an import read. Each result is appended to a statement that
// already has a WHERE clause, so each piece begins with a blank and "And".
#pragma once

#include <cstdint>
#include <string>

#include "control/data/DocScope.h"

namespace orvi {

// The item filter fields of the card. Texts are taken as typed; quotes are
// doubled and the blanks of a pattern become wildcards.
struct ItemsFilterFields {
    std::string FromItem, ToItem;
    bool IgnInSelect = false;
    std::string LikeItemKey, LikeItemName, ItmCardCode, LikeBarCode;
};

// The condition on tItems (local database, its own SQL dialect); "" when no
// field is filled.
std::string BuildItemsFilter(const ItemsFilterFields& f);

// The document condition on the header table named alias. Dates are day
// serials, written as date escapes. fromNum and toNum are document numbers
// (the reference prefix already joined); an empty fromNum makes the condition
// start at startEntry instead. A number that is not made of digits throws
// OptionsError naming txtFromDocNum or txtToDocNum.
std::string BuildDocFilter(const std::string& alias, double fromDate, double toDate,
                           const std::string& fromNum, const std::string& toNum, bool useObjType,
                           int16_t objType, int32_t startEntry, int16_t docKind, int16_t sboVer);

// The join of a company item query (its item table named itemAlias) to the
// lines L and headers H of the documents of scope; withCard also ties the
// item's card code to the document's business partner C or its parent.
std::string BuildDocItemsJoin(const std::string& itemAlias, bool withCard, const DocScope& scope);

// The ODBC date escape of a day serial: {d 'yyyy-mm-dd'}.
std::string OdbcDateLiteral(double daySerial);

// True when text is a whole document number: digits only, at least one.
bool IsDocNumberText(const std::string& text);

}  // namespace orvi
