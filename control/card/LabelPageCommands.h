// The card's label output commands: the check list (cmdPreview), document
// labels (cmdPrintDocButt, PrintByDoc) and item labels (cmdPrintItmes), and
// the HTML label page and check list they show. Each command reports its
// errors in the critical box titled language text 1 and goes on; the page
// writers CreateLabFile and CreateListFile give their errors to the caller.
#pragma once

#include <cstdint>
#include <string>

#include "control/card/DocCommands.h"
#include "control/data/LabelsQuery.h"
#include "control/output/LabelPage.h"

namespace orvi {

class MainCard;
struct CheckListOptions;

// Fills the card's ShowLabFile and ShowListFile services (the document
// commands in DocCommands call them).
void ConnectLabelPageCommands(MainCard& card);

// Ticks the used cells' fields, draws the barcode bitmaps, writes the label
// page of the query type over the database and shows it. A stop ends the run
// unshown; refused barcode values are told in one message before the page shows.
void ShowLabFile(MainCard& card, const std::string& dbPath, LabelQueryType type);
// Writes the check list of the query type over the database and shows it.
void ShowListFile(MainCard& card, const std::string& dbPath, LabelQueryType type);

// The page writers of the card's public interface: the label page (without
// bitmaps) and the check list at fileName. orderBy: 1 ascending, 2 descending.
void CreateLabFile(MainCard& card, const std::string& fileName, const std::string& dbPath,
                   LabelQueryType type, uint8_t orderBy);
void CreateListFile(MainCard& card, const std::string& fileName, const std::string& dbPath,
                    LabelQueryType type, uint8_t orderBy);

// The label page's options from the card's controls and the current label
// definition; ticks ChkFldSend of every used cell (they stay ticked).
LabelPageOptions ReadLabelPageOptions(MainCard& card);
// The check list's options: the ticked fields, the language's words and texts.
CheckListOptions ReadCheckListOptions(const MainCard& card);

}  // namespace orvi
