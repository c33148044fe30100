// Symbol generation: the encoder of the current symbology, then the layout of
// its elements or retail segments into a display list.
#pragma once

#include "BarCode.h"
#include "DisplayList.h"
#include "Encoded.h"
#include "TextEngine.h"

namespace orvi::barcode {

// Where the symbol is laid out: layout units per inch and the target frame in
// layout units (0 x 0 = no frame: the picture is as large as the symbol).
struct LayoutTarget {
    int unitsPerInchX = 2540;
    int unitsPerInchY = 2540;
    int frameWidth = 0;
    int frameHeight = 0;
};

// Layout units of a symbol: the user resolution when both are set, otherwise
// 0.01 mm (2540 per inch).
LayoutTarget LayoutUnits(const BarCode& bc);

// Encodes the data and lays the symbol out. Returns 0 or the member error code;
// records the image size in the symbol.
int Generate(BarCode& bc, TextEngine& text, const LayoutTarget& target, DisplayList& out);

// The symbol drawn along x with its bars from y = 0 down, before rotation.
struct LocalPicture {
    int width = 0;
    int height = 0;
    std::vector<DisplayOp> ops;
};

int LayoutElements(const BarCode& bc, const Encoded& enc, TextEngine& text, const LayoutTarget& target,
                   LocalPicture& out);
int LayoutRetail(const BarCode& bc, const Encoded& enc, TextEngine& text, const LayoutTarget& target,
                 LocalPicture& out);

// Lengths along and across the symbol for its rotation.
struct Axes {
    int unitsAlong, unitsAcross;
    int frameAlong, frameAcross;
};
Axes AxesOf(const BarCode& bc, const LayoutTarget& target);

// Floor and truncation that accept a value a hair below a whole number as that
// number (0.01 inch at 200 dpi is 2 dots, not 1).
int FloorUnits(double v);

// The smallest narrow width along the symbol: 0.005 inch, at least one unit.
double MinimumNarrow(int unitsAlong);
// The narrow width of X inches: whole units, rounded down; one below the
// minimum's whole part is raised to the minimum, rounded up.
int NarrowUnits(double xInch, int unitsAlong);

}  // namespace orvi::barcode
