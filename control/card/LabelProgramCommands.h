// The card's side of label runs through an external label program: the run's
// options read from the card's controls in one place, and the card's
// PrintLabelsByOLE service, which runs them as an operation of the card.
#pragma once

#include "control/card/CardServices.h"
#include "control/output/PrintLabelsByOLE.h"
#include "platform/forms/Control.h"

namespace orvi {

class MainCard;

// The run's options: the command's arguments, the start-of-run settings, the
// label fields that take part and the label query's inputs, read from the
// card now. The head and line label files are read only when asked for.
LabelProgramRunOptions ReadLabelProgramOptions(const forms::Form& card, const PrintLabelsByOLEArgs& args);

// Prints the run through the program registry of this system (shared Classes),
// the card's progress and WaitSeconds; a failure shows its message box.
// Returns false when the run failed, was stopped or was refused.
bool PrintLabelsByOLE(MainCard& card, const PrintLabelsByOLEArgs& args);

// Fills the card's PrintLabelsByOLE service.
void ConnectLabelProgramCommands(MainCard& card);

}  // namespace orvi
