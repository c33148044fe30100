// The card's side of the selection forms: the forms it opens (each created
// on first use, kept by the card and loaded anew on every show), and the
// card as those forms call it back through MainCardRef.
#pragma once

namespace orvi {

class MainCard;

// Shows the item selection form with the card as MainCardRef (the rest of
// cmdSelectItems_Click sets the filter and the data folder first).
void ShowItemSelection(MainCard& card);
// Sets DBPath and shows the document types form.
void cmdDocType_Click(MainCard& card);

// Puts the document selection form into the card's services and connects
// cmdDocType.
void ConnectSelectCommands(MainCard& card);

}  // namespace orvi
