// The card's side of the delivery log and packing forms: the forms it opens
// (each created on first use, kept by the card and loaded anew on every
// show) with the card's label printing and sound player as their ports.
#pragma once

namespace orvi {

class MainCard;

// Puts the packing and delivery log forms into the card's services and
// connects cmdDLog.
void ConnectDLogCommands(MainCard& card);
// Sets DBPath and shows the delivery log form.
void cmdDLog_Click(MainCard& card);

}  // namespace orvi
