// The device that pictures without a user resolution are made for.
#pragma once

namespace orvi::barcode {

struct Resolution {
    int x = 96;
    int y = 96;
};

// The resolution of the reference device: the display's (96 dots per inch).
Resolution ReferenceResolution();

}  // namespace orvi::barcode
