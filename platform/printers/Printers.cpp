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

// How long the print server may take to accept a connection and to answer
// one request. The library's own waits run to minutes for a server that
// accepts and then hangs; the card asks for its printer list while it starts.
constexpr int kConnectMilliseconds = 5000;
constexpr double kAnswerSeconds = 5.0;

// A connection to the print server (CUPS_SERVER, client.conf or the local
// scheduler) that gives up on a request once kAnswerSeconds pass in silence.
// Once the server has been silent, the further requests of the same call
// give up at once: it is not going to answer them either.
class ServerConnection {
public:
    ServerConnection()
        : http_(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                             kConnectMilliseconds, nullptr)) {
        if (http_) httpSetTimeout(http_, kAnswerSeconds, &ServerConnection::giveUp, this);
    }
    ~ServerConnection() {
        if (http_) httpClose(http_);
    }
    ServerConnection(const ServerConnection&) = delete;
    ServerConnection& operator=(const ServerConnection&) = delete;

    http_t* get() const { return http_; }
    // Why the last request failed, for messages.
    std::string problem() const {
        if (!http_) return std::string("no connection to ") + cupsServer();
        if (silent_) return std::string("no answer from ") + cupsServer();
        return cupsLastErrorString();
    }

private:
    static int giveUp(http_t* http, void* self) {
        static_cast<ServerConnection*>(self)->silent_ = true;
        httpSetTimeout(http, 0.1, &ServerConnection::giveUp, self);
        return 0;
    }

    http_t* http_ = nullptr;
    bool silent_ = false;
};

// The destinations of the print system, freed when the list goes. Without a
// server connection the list is empty.
class Destinations {
public:
    Destinations() {
        if (server_.get()) count_ = cupsGetDests2(server_.get(), &dests_);
    }
    ~Destinations() { cupsFreeDests(count_, dests_); }
    Destinations(const Destinations&) = delete;
    Destinations& operator=(const Destinations&) = delete;

    int count() const { return count_; }
    cups_dest_t* begin() const { return dests_; }
    cups_dest_t* end() const { return dests_ + count_; }
    // Writes the list back as the user's destinations (their lpoptions).
    bool save() const { return cupsSetDests2(server_.get(), count_, dests_) == 0; }
    std::string problem() const { return server_.problem(); }

private:
    ServerConnection server_;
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
                           dests.problem() + ").");
    cups_dest_t* chosen = nullptr;
    for (cups_dest_t& d : dests)
        if (strcasecmp(destName(d).c_str(), name.c_str()) == 0) chosen = &d;
    if (!chosen) throw PrinterError("The printer \"" + name + "\" is not installed.");
    for (cups_dest_t& d : dests) d.is_default = &d == chosen;
    if (!dests.save()) {
        // The server answered: what failed is writing the user's lpoptions file.
        const std::string why = cupsLastError() == IPP_STATUS_OK
                                    ? "the user's printer choices (lpoptions) cannot be written"
                                    : dests.problem();
        throw PrinterError("The printer \"" + name + "\" cannot be made the default printer: " + why);
    }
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
