/*
 * Scans a grey picture with zbar and returns each symbol's text in the order zbar lists them. All
 * symbologies are enabled, along with the two- and five-digit add-ons, before one scan of the
 * pixels as 8-bit Y800 data.
 */
#include <zbar.h>

#include "Decode.h"

namespace orvi::test {

std::vector<std::string> DecodeZbar(const Gray& g) {
    zbar::zbar_image_scanner_t* scanner = zbar::zbar_image_scanner_create();
    zbar::zbar_image_scanner_set_config(scanner, zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 1);
    // The lowered minimum lengths let short test data, such as one Code 39 character, be found.
    zbar::zbar_image_scanner_set_config(scanner, zbar::ZBAR_I25, zbar::ZBAR_CFG_MIN_LEN, 2);
    zbar::zbar_image_scanner_set_config(scanner, zbar::ZBAR_CODE39, zbar::ZBAR_CFG_MIN_LEN, 1);
    zbar::zbar_image_scanner_set_config(scanner, zbar::ZBAR_CODABAR, zbar::ZBAR_CFG_MIN_LEN, 1);
    zbar::zbar_image_scanner_set_config(scanner, zbar::ZBAR_EAN2, zbar::ZBAR_CFG_ENABLE, 1);
    zbar::zbar_image_scanner_set_config(scanner, zbar::ZBAR_EAN5, zbar::ZBAR_CFG_ENABLE, 1);
    zbar::zbar_image_t* image = zbar::zbar_image_create();
    zbar::zbar_image_set_format(image, zbar_fourcc('Y', '8', '0', '0'));
    zbar::zbar_image_set_size(image, static_cast<unsigned>(g.width), static_cast<unsigned>(g.height));
    // No cleanup handler is given, so the pixels stay owned by g, which must outlive the scan.
    zbar::zbar_image_set_data(image, g.px.data(), g.px.size(), nullptr);
    zbar::zbar_scan_image(scanner, image);
    std::vector<std::string> texts;
    for (const zbar::zbar_symbol_t* s = zbar::zbar_image_first_symbol(image); s;
         s = zbar::zbar_symbol_next(s))
        texts.emplace_back(zbar::zbar_symbol_get_data(s), zbar::zbar_symbol_get_data_length(s));
    zbar::zbar_image_destroy(image);
    zbar::zbar_image_scanner_destroy(scanner);
    return texts;
}

}  // namespace orvi::test
