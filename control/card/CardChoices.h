// The card's check boxes and option buttons as its commands read them.
#pragma once

#include "platform/forms/Control.h"

namespace orvi {

// A check box (found by name, and index for an array element; -1 for none)
// is ticked when its Value is 1: checked, not greyed.
inline bool Ticked(const forms::Form& card, const char* name, int index = -1) {
    const forms::Control box = index < 0 ? card.control(name) : card.control(name, index);
    return box.property("Value").toInteger() == 1;
}

// An option button of an array is chosen when the card has it and its Value
// is True.
inline bool Chosen(const forms::Form& card, const char* name, int index) {
    return card.has(name, index) && card.control(name, index).property("Value").toBool();
}

}  // namespace orvi
