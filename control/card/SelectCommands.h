// The card's commands that open the selection forms, and the card as those
// forms call it back (MainCardRef). Each form is created on first use, kept
// by the card, and loads anew on every show.
#pragma once

#include <cstdint>
#include <functional>

#include "control/data/CardCallbacks.h"

namespace orvi {

class MainCard;

// The card's check list and label printing as the selection forms reach
// them. Label output fills the hooks in; until then each raises error 445
// "not available in this version".
struct CardOutputHooks {
    std::function<void(int16_t index)> Preview;
    std::function<void()> PrintItems;
};
CardOutputHooks& CardOutput(MainCard& card);

// Shows the item selection form with the card as MainCardRef (the rest of
// cmdSelectItems_Click sets the filter and the data folder first).
void ShowItemSelection(MainCard& card);
// Sets DBPath, PackSplit, DocLinesOrder and DocLinesPRM from the card,
// empties the print order and shows the document selection form.
void cmdSelectDocItems_Click(MainCard& card);
// Sets DBPath and shows the document types form.
void cmdDocType_Click(MainCard& card);

// Connects cmdSelectDocItems and cmdDocType.
void ConnectSelectCommands(MainCard& card);

}  // namespace orvi
