// The card's printer list and the printer an HTML label page goes to.
#pragma once

#include <string>
#include <vector>

#include "platform/forms/Control.h"

namespace orvi {

// The installed printers in the print system's order, without the
// "Rendering Subsystem" pseudo printer.
std::vector<std::string> PrinterNamesForCombo();

// Clears the combo and lists those printers in it.
void FillCmbPrinters(forms::Control combo);

// Makes the printer the user's default printer; throws PrinterError when the
// print system does not know it or cannot be reached.
void SetDefaultPrinterByName(const std::string& name);

// Makes the printer the page-setup printer that printed pages go to; a value
// already equal (exact comparison) is not written again.
void SetIEPagePrinter(const std::string& name);

}  // namespace orvi
