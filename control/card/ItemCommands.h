// The card's item commands: the staged item import, the item selection, the
// clearing of the item filter and the upgrade of the items database.
#pragma once

namespace orvi {

class MainCard;

// Connects CmdImportItems, cmdSelectItems, cmdClearItmRange and cmdUpgrade.
void ConnectItemCommands(MainCard& card);

// The item import in fifteen stages, each showing its stage number in the
// title of an error: options read, the question before cleaning the
// alternate keys, the items database rebuilt (only when both clean boxes are
// ticked and the question answered Yes) or created when missing, the scratch
// databases, the clean-up, items, currencies, alternate keys, special prices,
// price lists and trees as ticked, the merge and the barcode from a
// parameter; then the full bar and "Scan is finished", or "Scan is stopped
// by the user" after a stop. A reader's failure is shown under its own title,
// any other under "Error in stage N"; either ends the command.
void CmdImportItems_Click(MainCard& card);

// Builds the card's item filter into the shared values for the item
// selection form; errors are ignored.
void cmdSelectItems_Click(MainCard& card);

// Empties the six fields of the item filter (the ignore box stays).
void cmdClearItmRange_Click(MainCard& card);

// Upgrades the items database of the card's data folder and says whether it
// could: "Upgrade successfull", or "Upgrade failed" (also when there is no
// database to upgrade).
void cmdUpgrade_Click(MainCard& card);

}  // namespace orvi
