#include "ReferenceDevice.h"

#include <cups/cups.h>

namespace orvi::barcode {

Resolution FindReferenceResolution() {
    Resolution best;
    bool found = false;
    cups_dest_t* dests = nullptr;
    int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    for (int i = 0; i < count; ++i) {
        cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, &dests[i]);
        if (!info) continue;
        ipp_attribute_t* attr = cupsFindDestDefault(CUPS_HTTP_DEFAULT, &dests[i], info, "printer-resolution");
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
