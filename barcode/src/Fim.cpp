// FIM: the facing identification marks A, B and C, 17 modules each.
#include <cctype>

#include "Encoders.h"
#include "Errors.h"

namespace orvi::barcode {

// Takes exactly one character, in either case, so "a" and "A" give the same mark; an empty or
// longer input fails before `out` is touched.
int EncodeFim(const EncodeInput& in, Encoded& out) {
    if (in.data.size() != 1) return ErrFimLength;
    switch (std::toupper(static_cast<unsigned char>(in.data[0]))) {
        case 'A':
            out = Encoded{};
            appendModules("10100000100000101", out);
            break;
        case 'B':
            out = Encoded{};
            appendModules("10001010001010001", out);
            break;
        case 'C':
            out = Encoded{};
            appendModules("10100010001000101", out);
            break;
        default:
            return ErrFimChar;
    }
    // A FIM has no wide elements, so all 17 modules count as narrow.
    out.narrowCount = 17;
    out.wideCount = 0;
    return Ok;
}

}  // namespace orvi::barcode
