// The card's one instance of a form: created, owned by the card, on first
// use and found again on every later one, so that the form keeps its state
// between the commands that show it.
#pragma once

#include <QString>

#include "control/card/MainCard.h"

namespace orvi {

template <class Form>
Form& KeptForm(MainCard& card) {
    if (auto* form = card.findChild<Form*>(QString(), Qt::FindDirectChildrenOnly)) return *form;
    return *new Form(&card);  // owned by the card
}

}  // namespace orvi
