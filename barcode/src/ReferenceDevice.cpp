#include "ReferenceDevice.h"

#include <cups/cups.h>

namespace orvi::barcode {

namespace {

// How long the print server may take to accept the connection and to answer
// one request: a server that accepts and then hangs must not hold the first
// picture for the print system's own waits of minutes.
constexpr int kConnectMilliseconds = 5000;
constexpr double kAnswerSeconds = 5.0;

// A connection to the print server (CUPS_SERVER, client.conf or the local
// scheduler) that gives up on a request after kAnswerSeconds of silence, and
// on the further requests at once: a silent server will not answer them either.
class ServerConnection {
public:
    ServerConnection()
        : http_(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                             kConnectMilliseconds, nullptr)) {
        if (http_) httpSetTimeout(http_, kAnswerSeconds, &ServerConnection::giveUp, nullptr);
    }
    ~ServerConnection() {
        if (http_) httpClose(http_);
    }
    ServerConnection(const ServerConnection&) = delete;
    ServerConnection& operator=(const ServerConnection&) = delete;
    http_t* get() const { return http_; }

private:
    static int giveUp(http_t* http, void*) {
        httpSetTimeout(http, 0.1, &ServerConnection::giveUp, nullptr);
        return 0;
    }
    http_t* http_ = nullptr;
};

}  // namespace

Resolution FindReferenceResolution() {
    Resolution best;
    ServerConnection server;
    if (!server.get()) return best;
    bool found = false;
    cups_dest_t* dests = nullptr;
    int count = cupsGetDests2(server.get(), &dests);
    for (int i = 0; i < count; ++i) {
        cups_dinfo_t* info = cupsCopyDestInfo(server.get(), &dests[i]);
        if (!info) continue;
        ipp_attribute_t* attr = cupsFindDestDefault(server.get(), &dests[i], info, "printer-resolution");
        if (attr && ippGetValueTag(attr) == IPP_TAG_RESOLUTION) {
            int y = 0;
            ipp_res_t units = IPP_RES_PER_INCH;
            int x = ippGetResolution(attr, 0, &y, &units);
            if (units == IPP_RES_PER_CM) x = x * 254 / 100, y = y * 254 / 100;
            if (x > 0 && y > 0 && (!found || y > best.y)) {
                best = {x, y};
                found = true;
            }
        }
        cupsFreeDestInfo(info);
    }
    cupsFreeDests(count, dests);
    return best;
}

}  // namespace orvi::barcode
