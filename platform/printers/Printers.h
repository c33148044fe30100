// The installed printers as the print system (CUPS) knows them, the user's
// default printer, and the printer that printed pages go to (the page-setup
// printer, kept as a per-user setting and used by the page window).
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace orvi {

class PrinterError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Printer names in the order the print system lists them ("name/instance" for
// an instance). Empty when there is no printer or no print server answers; a
// server that accepts and then stays silent is given a few seconds.
std::vector<std::string> InstalledPrinters();

// The printer the user's print jobs go to by default, or "" when none is set.
std::string DefaultPrinter();

// Makes the installed printer the user's default (the user's lpoptions file).
// Throws PrinterError naming the printer when it is not installed, when no
// print server answers, or when the choice cannot be stored.
void SetDefaultPrinter(const std::string& name);

// The printer that printed pages go to; "" when none was chosen (the page
// window then prints to the default printer).
std::string PageSetupPrinter();
// Stores the page-setup printer; throws SettingsError when it cannot be stored.
void SetPageSetupPrinter(const std::string& name);

}  // namespace orvi
