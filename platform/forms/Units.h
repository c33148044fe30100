// Screen units. Forms are designed in twips; one twip is 1/15 of a pixel at
// 96 dots per inch, the resolution the designs assume.
#pragma once

#include <cmath>
#include <cstdint>

namespace orvi::forms {

inline constexpr int32_t kTwipsPerPixel = 15;

inline int twipsToPixels(int32_t twips) {
    return static_cast<int>(std::lround(static_cast<double>(twips) / kTwipsPerPixel));
}

inline int32_t pixelsToTwips(int pixels) {
    return static_cast<int32_t>(pixels) * kTwipsPerPixel;
}

}  // namespace orvi::forms
