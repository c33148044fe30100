// Reads the card's label fields once, for the imports' user fields.
#pragma once

#include <vector>

#include "control/data/UfdLabelFields.h"
#include "platform/forms/Control.h"

namespace orvi {

// One row per label field index 0 to the number of LblFldName elements less
// one, from ChkFldSend (ticked), LblFldName (tag, caption) and txtFldExpr.
// An index whose controls are missing gives an unticked row.
std::vector<UfdLabelFieldRow> ReadUfdLabelFieldRows(const forms::Form& card);

}  // namespace orvi
