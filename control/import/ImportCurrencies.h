// Copies the company's currencies into tCurrencies of the main database.
#pragma once

#include <string>

#include "control/data/Progress.h"

namespace orvi {

// Adds new currency codes and updates known ones (found whatever their case);
// an empty company value keeps the local one. The codes "?" and the names
// "|" and "\u00A6" stay out. The bar moves every 20 rows. A duplicate key, and
// any failure on the separator rows "|" and "\u00A6", is passed over; any other
// failure raises OperationError titled language text 1, " : " and the
// currency code.
void ImportCurrencies(const std::string& connString, const std::string& mainDbPath, Progress& progress);

}  // namespace orvi
