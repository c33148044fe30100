// The card's label design command: shows the card's one label designer
// modally over the card's label fields.
#pragma once

namespace orvi {

class MainCard;

// DBPath := the card's database folder; MainCardRef := the card; shows the
// designer (created on first use, kept by the card).
void cmdLabDesign_Click(MainCard& card);

// Wires cmdLabDesign to its handler.
void ConnectLabDesignCommand(MainCard& card);

}  // namespace orvi
