// What the selection forms call on the main card, through MainCardRef: the
// check list of the ticked items and the printing of their labels. The card
// implements it; the forms know nothing more of the card.
#pragma once

#include <cstdint>

namespace orvi {

class CardCallbacks {
public:
    virtual ~CardCallbacks() = default;
    // With index 1: prepares and shows the check list of the ticked items.
    virtual void cmdPreview_Click(int16_t index) = 0;
    // Prints the labels of the ticked items.
    virtual void cmdPrintItmes_Click() = 0;
};

}  // namespace orvi
