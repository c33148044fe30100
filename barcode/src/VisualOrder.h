// Right-to-left text for back-ends that place glyphs themselves: a line kept in
// logical order (Hebrew as typed) turned into the order it is seen in.
#pragma once

#include <string>

namespace orvi::barcode {

// The line's characters from left to right as displayed: runs of Hebrew (and
// Arabic) letters read right to left, numbers and Latin text left to right; a
// line that starts with a right-to-left letter runs right to left as a whole.
std::u32string VisualOrder(const std::u32string& logical);

}  // namespace orvi::barcode
