// The card's commands on the road from company documents and local items to
// labels: import documents, open the document selection or the packing form,
// the check list, document and item labels, and the page of the selected
// documents. Each long step runs as an operation of the card (other commands
// refused meanwhile, Stop live); a form opens only after it, so the form can
// call back into the card's printing.
//
// Error policies: the import, selection and packing commands trap nothing,
// so an error ends them in a critical box; the preview and print commands
// report each failing step in a critical box titled with language text 1
// and go on with the next step. A preparation that ended (an error, No to a
// question, a database that could not be made) or was stopped shows nothing.
#pragma once

#include <cstdint>

namespace orvi {

class MainCard;

void cmdGoImportDocs_Click(MainCard& card);
// 0 the documents tab, 1 the packing tab.
void cmdImportDocs_Click(MainCard& card, int16_t index);
void cmdSelectDocItems_Click(MainCard& card);
void cmdPackingDoc_Click(MainCard& card);
// 0 documents, 1 items, 2 the packing tab.
void cmdPreview_Click(MainCard& card, int16_t index);
void cmdPrintDocButt_Click(MainCard& card, int16_t index);
// Document labels from the documents tab (0) or the packing tab (1); copies
// of 1 or more print that many of every label instead of each one's Copies.
void PrintByDoc(MainCard& card, int16_t index, int16_t copies = 0);
void cmdPrintItmes_Click(MainCard& card);
void cmdSelectList_Click(MainCard& card);

// Wires the commands to the card's buttons; the preparation reads the
// company through the document import.
void ConnectDocCommands(MainCard& card);

}  // namespace orvi
