// The device that pictures without a user resolution are made for: the
// installed printer with the finest vertical resolution, else the display.
#pragma once

namespace orvi::barcode {

struct Resolution {
    int x = 96;
    int y = 96;
};

// Asks the print system for its printers' default resolutions and takes the
// one with the largest vertical resolution (the first of equals); the display's
// 96 dots per inch when there is no printer or no print system.
Resolution FindReferenceResolution();

}  // namespace orvi::barcode
