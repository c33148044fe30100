// The one place where the card's controls become the label query's inputs:
// the account key, the item filter, the company name, the ticked label
// fields with their expressions, the serial and pack options, and the sorts
// the selection forms left in the shared values.
#pragma once

#include <cstdint>

#include "control/data/LabelsQuery.h"
#include "platform/forms/Control.h"

namespace orvi {

// The inputs of the label query of the type, read from the card now.
// orderDir: 1 ascending, 2 descending.
LabelQueryInputs ReadLabelQueryInputs(const forms::Form& card, LabelQueryType type, uint8_t orderDir);

}  // namespace orvi
