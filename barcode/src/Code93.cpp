// Code 93: nine modules per character, full ASCII through four shift
// characters, check characters C and K, start/stop and a termination bar.
#include <array>
#include <string_view>
#include <vector>

#include "Encoders.h"
#include "Errors.h"
#include "FullAscii.h"

namespace orvi::barcode {

namespace {
// Values 0-42 as Code 39; 43-46 the shifts ($) (%) (/) (+); 47 start/stop.
constexpr std::string_view kAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
constexpr int kShiftDollar = 43, kShiftPercent = 44, kShiftSlash = 45, kShiftPlus = 46, kStartStop = 47;
// Bar and space widths in modules (bar first) of each value.
constexpr std::array<std::string_view, 48> kWidths = {
    "131112", "111213", "111312", "111411", "121113", "121212", "121311", "111114",  // 0-7
    "131211", "141111", "211113", "211212", "211311", "221112", "221211", "231111",  // 8-F
    "112113", "112212", "112311", "122112", "132111", "111123", "111222", "111321",  // G-N
    "121122", "131121", "212112", "212211", "211122", "211221", "221121", "222111",  // O-V
    "112122", "112221", "122121", "123111", "121131", "311112", "311211", "321111",  // W-Z - . sp $
    "112131", "113121", "211131", "121221", "312111", "311121", "122211", "111141",  // / + % shifts start
};

int shiftValue(char shift) {
    switch (shift) {
        case '$':
            return kShiftDollar;
        case '%':
            return kShiftPercent;
        case '/':
            return kShiftSlash;
        default:
            return kShiftPlus;
    }
}

void writeValue(int value, Encoded& out) {
    appendWidths(kWidths[static_cast<size_t>(value)], out);
}

int weightedSum(const std::vector<int>& values, int maxWeight) {
    int sum = 0, weight = 1;
    for (auto it = values.rbegin(); it != values.rend(); ++it) {
        sum += *it * weight;
        weight = weight == maxWeight ? 1 : weight + 1;
    }
    return sum % 47;
}
}  // namespace

int EncodeCode93(const EncodeInput& in, Encoded& out) {
    std::vector<int> values;
    for (unsigned char c : in.data) {
        // Bytes above 127 have no Code 93 spelling.
        if (c >= 0x80) return ErrC39AsciiChar;
        // '$', '%', '+' and '/' are characters of their own in Code 93.
        std::string_view spelled = FullAsciiCode39(c);
        if (c == '$' || c == '%' || c == '+' || c == '/')
            spelled = std::string_view(kAlphabet).substr(kAlphabet.find(static_cast<char>(c)), 1);
        if (spelled.size() == 2) {
            values.push_back(shiftValue(spelled[0]));
            values.push_back(static_cast<int>(kAlphabet.find(spelled[1])));
        } else {
            values.push_back(static_cast<int>(kAlphabet.find(spelled[0])));
        }
    }
    out = Encoded{};
    int c = weightedSum(values, 20);
    values.push_back(c);
    int k = weightedSum(values, 15);
    out.checkValue = c;
    if (!in.checkDigit) values.resize(values.size() - 1);
    writeValue(kStartStop, out);
    for (int v : values) writeValue(v, out);
    if (in.checkDigit) writeValue(k, out);
    writeValue(kStartStop, out);
    out.elements += 'j';
    countElements(out);
    return Ok;
}

}  // namespace orvi::barcode
