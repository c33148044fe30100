// The card's side of the delivery log and packing forms: the forms it opens
// (each created on first use, kept by the card and loaded anew on every
// show) with the card's label printing and sound player as their ports.
#pragma once

namespace orvi {

class MainCard;

// Puts the packing and delivery log forms into the card's services.
void ConnectDLogCommands(MainCard& card);

}  // namespace orvi
