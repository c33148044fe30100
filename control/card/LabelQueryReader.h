// The one place where the card's controls become the label query's inputs:
// the account key, the item filter, the company name, the ticked label
// fields with their expressions, the serial and pack options, and the sorts
// the selection forms left in the shared values.
#pragma once

#include <cstdint>
#include <string>

#include "control/data/LabelsQuery.h"
#include "platform/forms/Control.h"

namespace orvi {

// The inputs of the label query of the type, read from the card now.
// orderDir: 1 ascending, 2 descending.
LabelQueryInputs ReadLabelQueryInputs(const forms::Form& card, LabelQueryType type, uint8_t orderDir);

// The condition on tItems of the card's item range and search fields, as
// BuildItemsFilter writes it; "" when none is filled.
std::string ReadItemsFilter(const forms::Form& card);

// The order the card's printer choice gives the label query: the thermal
// printer (OptPrinter 1) sorts it the other way round, 2 (descending); any
// other choice 1.
uint8_t LabelQueryOrder(const forms::Form& card);

}  // namespace orvi
