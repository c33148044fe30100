// A drawing target of the barcode library over a QPainter: what the library
// draws through V1DrawImage lands on the painter's device.
#pragma once

#include "barcode/include/VostBC.h"

class QPainter;

namespace orvi {

class QPainterDrawTarget {
public:
    // dpiX, dpiY: the resolution of the painter's device.
    QPainterDrawTarget(QPainter& painter, int dpiX, int dpiY);
    const V1DrawTarget* target() const { return &target_; }

private:
    static void FillRect(void* user, int left, int top, int right, int bottom, unsigned int color);
    static void DrawText(void* user, const V1TextRun* run);

    QPainter& painter_;
    V1DrawTarget target_;
};

}  // namespace orvi
