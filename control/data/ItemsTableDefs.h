// Table shapes that more than one local database holds: the alternate keys,
// special prices, price lists and product trees of the items database, which
// the item import's scratch database mirrors under its own names, and the
// twelve item parameter fields.
#pragma once

#include <string>
#include <vector>

#include "platform/jet/Schema.h"

namespace orvi {

jet::TableDef AlterKeysTable(std::string name);
jet::TableDef AlterPricesTable(std::string name);
jet::TableDef PriceListTable(std::string name);
jet::TableDef ItemTreeTable(std::string name);

// PRM01 to PRM12, each Text(100).
std::vector<jet::FieldDef> PrmFields();

// "PRM01" to "PRM12": the name of item parameter n.
std::string PrmFieldName(int n);

// The item parameter that a typed parameter number names: the text read as a
// Basic number and rounded as its two-digit format rounds (a half away from
// zero); "" when the text is no number or the
// number is not 1 to 12 (only those parameter fields exist).
std::string PrmFieldOfText(const std::string& text);

}  // namespace orvi
