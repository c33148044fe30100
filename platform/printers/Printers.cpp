#include "platform/printers/Printers.h"

#include <cups/cups.h>
#include <strings.h>

#include "platform/settings/SettingsStore.h"

namespace orvi {

namespace {

// The per-user settings that stand for the browser's page-setup values.
constexpr const char* kPageSetupApp = "OrvilabPageSetup";
constexpr const char* kPageSetupSection = "PageSetup";
constexpr const char* kPageSetupPrinterKey = "printer";

// The destinations of the print system, freed when the list goes.
class Destinations {
public:
    Destinations() : count_(cupsGetDests2(CUPS_HTTP_DEFAULT, &dests_)) {}
    ~Destinations() { cupsFreeDests(count_, dests_); }
    Destinations(const Destinations&) = delete;
    Destinations& operator=(const Destinations&) = delete;

    int count() const { return count_; }
    cups_dest_t* begin() const { return dests_; }
    cups_dest_t* end() const { return dests_ + count_; }
    // Writes the list back as the user's destinations (their lpoptions).
    bool save() const { return cupsSetDests2(CUPS_HTTP_DEFAULT, count_, dests_) == 0; }

private:
    cups_dest_t* dests_ = nullptr;
    int count_ = 0;
};

std::string destName(const cups_dest_t& d) {
    std::string name = d.name;
    if (d.instance) name += std::string("/") + d.instance;
    return name;
}

}  // namespace

std::vector<std::string> InstalledPrinters() {
    Destinations dests;
    std::vector<std::string> names;
    for (const cups_dest_t& d : dests) names.push_back(destName(d));
    return names;
}

std::string DefaultPrinter() {
    Destinations dests;
    for (const cups_dest_t& d : dests)
        if (d.is_default) return destName(d);
    return {};
}

void SetDefaultPrinter(const std::string& name) {
    Destinations dests;
    if (dests.count() == 0)
        throw PrinterError("The printer \"" + name +
                           "\" cannot be made the default printer: no print server answers (" +
                           cupsLastErrorString() + ").");
    cups_dest_t* chosen = nullptr;
    for (cups_dest_t& d : dests)
        if (strcasecmp(destName(d).c_str(), name.c_str()) == 0) chosen = &d;
    if (!chosen) throw PrinterError("The printer \"" + name + "\" is not installed.");
    for (cups_dest_t& d : dests) d.is_default = &d == chosen;
    if (!dests.save())
        throw PrinterError("The printer \"" + name +
                           "\" cannot be made the default printer: " + cupsLastErrorString());
    // The environment (PRINTER, LPDEST) outranks the stored choice: say so
    // rather than report a change that did not happen.
    const std::string now = DefaultPrinter();
    if (now != destName(*chosen))
        throw PrinterError("The printer \"" + name +
                           "\" was stored as the default printer, but the print system " +
                           "still chooses \"" + now + "\" (see the PRINTER and LPDEST variables).");
}

std::string PageSetupPrinter() {
    return GetSetting(kPageSetupApp, kPageSetupSection, kPageSetupPrinterKey, "");
}

void SetPageSetupPrinter(const std::string& name) {
    SaveSetting(kPageSetupApp, kPageSetupSection, kPageSetupPrinterKey, name);
}

}  // namespace orvi
