// Scans a grey picture with ZXing: it tries harder, reads EAN add-ons with their main symbol, and
// uses Code 39 full ASCII only when asked. The texts of valid results are returned.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include "Decode.h"

namespace orvi::test {

std::vector<std::string> DecodeZxing(const Gray& g, bool fullAscii) {
    ZXing::ImageView view(g.px.data(), g.width, g.height, ZXing::ImageFormat::Lum);
    ZXing::DecodeHints hints;
    hints.setTryHarder(true);
    hints.setTryCode39ExtendedMode(fullAscii);
    hints.setEanAddOnSymbol(ZXing::EanAddOnSymbol::Read);
    std::vector<std::string> texts;
    for (const ZXing::Result& r : ZXing::ReadBarcodes(view, hints))
        if (r.isValid()) texts.push_back(r.text());
    return texts;
}

}  // namespace orvi::test
