// The card's services that price the document lines and split them into
// packs, over the temporary document database at a path.
#pragma once

namespace orvi {

class MainCard;

// Fills the card's SetDocLinesCardPrice and BuildDocLinePacks services.
void ConnectDocLineServices(MainCard& card);

}  // namespace orvi
