// Reads the document import's options from the card once, when a run starts.
#pragma once

#include "control/import/DocImportOptions.h"
#include "platform/forms/Control.h"

namespace orvi {

// Every member from its control (by the table in the source), then the user
// fields of the label fields for the header ("H"), the business partner
// ("C") and the lines ("L"). A user-field expression that is not a column or
// a sub-select throws OptionsError.
DocImportOptions ReadDocImportOptions(const forms::Form& card);

}  // namespace orvi
