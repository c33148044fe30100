#include "Encoded.h"

namespace orvi::barcode {

void countElements(Encoded& out) {
    out.narrowCount = 0;
    out.wideCount = 0;
    for (char c : out.elements) (c == 'j' || c == 'l' ? out.narrowCount : out.wideCount) += 1;
}

void appendModules(std::string_view modules, Encoded& out) {
    for (char m : modules) out.elements += m == '1' ? 'j' : 'l';
}

}  // namespace orvi::barcode
