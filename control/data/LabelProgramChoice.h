// The label program chosen on a form's OptOLE option buttons, and the open
// dialogs for a label file (or a sound file) and for a label program.
#pragma once

#include <cstdint>
#include <string>

#include "platform/forms/Control.h"
#include "platform/forms/UiServices.h"

namespace orvi {

// Label output codes.
enum LabelSoftware : int16_t {
    NoLabelSoftware = 0,
    CodeSoft = 2,
    BarTender = 4,
    NiceLabel = 5,
    DirectPrint = 6,  // the HTML label page, no label program
    FastLabel = 7,
    SoundFiles = 21,  // the file dialog's code for sound files
};

// The code of the selected OptOLE element of the owner: 0 NiceLabel, 1
// CodeSoft, 2 BarTender, 3 Direct, 4 FastLabel; none selected gives 0.
int16_t GetLabelSoftwareType(const forms::Form& owner);

// Asks for a label file of the program with that code (or a sound file for
// 21), the program's own files offered first; "" on cancel or any error.
std::string SelectLabelFile(int16_t code, forms::UiServices& ui);

// Asks for the executable of the label program chosen on the owner; "" on
// cancel or any error.
std::string SelectLabelSoftware(const forms::Form& owner, forms::UiServices& ui);

}  // namespace orvi
