/*
 * Builds the card's printer list from the installed printers and sets the default and page-setup
 * printers by name, each a thin step over the platform printer functions.
 */
#include "control/card/PrinterChoice.h"

#include <algorithm>

#include "platform/printers/Printers.h"

namespace orvi {

std::vector<std::string> PrinterNamesForCombo() {
    std::vector<std::string> names = InstalledPrinters();
    // std::erase removes every entry exactly equal to the name, so the comparison is
    // case-sensitive and duplicates go too.
    std::erase(names, std::string("Rendering Subsystem"));
    return names;
}

void FillCmbPrinters(forms::Control combo) {
    combo.clear();
    for (const std::string& name : PrinterNamesForCombo()) combo.addItem(name);
}

void SetDefaultPrinterByName(const std::string& name) {
    SetDefaultPrinter(name);
}

void SetIEPagePrinter(const std::string& name) {
    // The current page-setup printer is read first, so an unchanged choice causes no write.
    if (PageSetupPrinter() != name) SetPageSetupPrinter(name);
}

}  // namespace orvi
