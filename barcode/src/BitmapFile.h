// Monochrome BMP and TIFF file images of a raster.
#pragma once

#include <cstdint>
#include <vector>

#include "Raster.h"

namespace orvi::barcode {

// BMP: 62-byte header with a black/white palette, rows bottom-up padded to 32 bits.
std::vector<uint8_t> BmpBytes(const Raster& r, int pixelsPerMetreX, int pixelsPerMetreY);
// The same header put into the raster's own room for it: r.file() is then
// the BMP file.
void PutBmpHeader(Raster& r, int pixelsPerMetreX, int pixelsPerMetreY);
// TIFF: little-endian, one uncompressed strip, 0 = black.
std::vector<uint8_t> TiffBytes(const Raster& r, int pixelsPerMetreX, int pixelsPerMetreY);

}  // namespace orvi::barcode
