// Code 128 with automatic or forced code sets, "%" escapes for function and set
// characters, the modulo-103 check character, and the UCC/EAN-128 framing
// (start C, FNC1, group separators as FNC1).
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "Encoders.h"
#include "Errors.h"

namespace orvi::barcode {

namespace {
// Code 128 values above 95 with a fixed meaning; CodeA and CodeB also serve as FNC4 in their own
// set.
enum Value : int {
    FNC3 = 96,
    FNC2 = 97,
    CodeC = 99,
    CodeB = 100,
    CodeA = 101,
    FNC1 = 102,
    StartA = 103,
    StartB = 104,
    StartC = 105,
    Stop = 106,
    FinalBar = 107,
};
// Order matters: StartA plus a Set gives its start value, 103 to 105.
enum Set { A, B, C };
// Bar types that force the whole text into set A or set B.
constexpr int kTypeSetA = 14, kTypeSetB = 15;

// Bar and space widths (bar first) of values 0-105, from the published table.
constexpr std::array<std::string_view, 106> kWidths = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",  // 0
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",  // 10
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",  // 20
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",  // 30
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",  // 40
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",  // 50
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",  // 60
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",  // 70
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",  // 80
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",  // 90
    "114131", "311141", "411131", "211412", "211214", "211232",  // 100
};
// The stop pattern without its final bar, and the final bar followed by nine spaces.
constexpr std::string_view kStopModules = "11000111010";
constexpr std::string_view kFinalModules = "11000000000";

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Length of the digit run at pos, 0 when s[pos] is no digit.
size_t digitRun(std::string_view s, size_t pos) {
    size_t n = 0;
    while (pos + n < s.size() && isDigit(s[pos + n])) ++n;
    return n;
}

// Whether set C pays at pos: "123456" gives 6 and true, "12345" gives 5 and false.
bool evenRunOf4(std::string_view s, size_t pos) {
    size_t n = digitRun(s, pos);
    return n >= 4 && n % 2 == 0;
}

class ValueBuilder {
public:
    ValueBuilder(std::string_view text, int type, bool user) : text_(text), type_(type), user_(user) {}

    // Picks a start value, then alternates step, which writes one character or escape, with
    // lookAhead, which switches the set for the next one. Empty text yields start A alone.
    int build(std::vector<int>& values) {
        values.clear();
        if (int e = start(values)) return e;
        while (pos_ < text_.size()) {
            if (int e = step(values)) return e;
            if (int e = lookAhead(values)) return e;
        }
        return Ok;
    }

private:
    bool forced() const { return type_ == kTypeSetA || type_ == kTypeSetB; }

    // Set A holds the control characters and values up to '_'; set B holds ' ' and above.
    int forcedCheck(unsigned char c) const {
        if (type_ == kTypeSetA && c > '_') return ErrC128OutsideSet;
        if (type_ == kTypeSetB && c < ' ') return ErrC128OutsideSet;
        return Ok;
    }

    // Precedence: a "%7" to "%9" start escape (A, B, C), then an even run of four or more digits
    // for C, then the first character, where anything above '_' or a forced B picks B and
    // everything else A.
    int start(std::vector<int>& values) {
        if (!forced() && user_ && text_.size() >= 2 && text_[0] == '%' && text_[1] >= '7' &&
            text_[1] <= '9') {
            set_ = static_cast<Set>(text_[1] - '7');
            values.push_back(static_cast<int>(StartA) + static_cast<int>(set_));
            pos_ = 2;
            return Ok;
        }
        if (!forced() && evenRunOf4(text_, 0)) {
            set_ = C;
            values.push_back(StartC);
            return Ok;
        }
        unsigned char first = text_.empty() ? ' ' : static_cast<unsigned char>(text_[0]);
        if (forced())
            if (int e = forcedCheck(first)) return e;
        set_ = (first > '_' || type_ == kTypeSetB) ? B : A;
        values.push_back(set_ == B ? StartB : StartA);
        return Ok;
    }

    void switchTo(Set s, std::vector<int>& values) {
        if (set_ == s) return;
        values.push_back(s == A ? CodeA : s == B ? CodeB : CodeC);
        set_ = s;
    }

    // e is the character after '%'. "%%" writes value 5, the percent sign, leaving set C first;
    // FNC2 and FNC3 are dropped in set C; "%3" writes FNC4 of the current set; "%4" to "%6" switch
    // to A, B, C; the start escapes are errors here.
    int escape(char e, std::vector<int>& values) {
        switch (e) {
            case '%':
                if (set_ == C) switchTo(B, values);
                values.push_back(5);
                return Ok;
            case '0':
                values.push_back(FNC1);
                return Ok;
            case '1':
                if (set_ != C) values.push_back(FNC2);
                return Ok;
            case '2':
                if (set_ != C) values.push_back(FNC3);
                return Ok;
            case '3':
                if (set_ != C) values.push_back(set_ == A ? CodeA : CodeB);
                return Ok;
            case '4':
                if (set_ != A) switchTo(A, values);
                return Ok;
            case '5':
                if (set_ != B) switchTo(B, values);
                return Ok;
            case '6':
                if (set_ != C) switchTo(C, values);
                return Ok;
            case '7':
            case '8':
            case '9':
                return ErrC128StartEscape;
            default:
                return ErrC128Escape;
        }
    }

    int step(std::vector<int>& values) {
        unsigned char c = static_cast<unsigned char>(text_[pos_]);
        if (user_ && c == '%') {
            // A trailing '%' has no escape character to read.
            if (pos_ + 1 >= text_.size()) return ErrC128Escape;
            int e = escape(text_[pos_ + 1], values);
            pos_ += 2;
            return e;
        }
        // Bytes above 127 have no value in any set.
        if (c >= 0x80) return ErrC128OutsideSet;
        // In set C a digit pair becomes one value, "42" giving 42.
        if (set_ == C) {
            if (pos_ + 1 < text_.size() && isDigit(text_[pos_]) && isDigit(text_[pos_ + 1])) {
                values.push_back((text_[pos_] - '0') * 10 + (text_[pos_ + 1] - '0'));
                pos_ += 2;
                return Ok;
            }
            // Set C holds digit pairs only: a lone digit or any other character
            // is written in set A or B, never as a pair value.
            switchTo(c > '_' ? B : A, values);
        }
        // Forced sets never switch; the others move to B for lowercase and to A for control
        // characters before writing.
        if (forced()) {
            if (int e = forcedCheck(c)) return e;
        } else if (set_ == A && c > '_') {
            switchTo(B, values);
        } else if (set_ == B && c < ' ') {
            switchTo(A, values);
        }
        if (set_ == A && c > '_') return ErrC128OutsideSet;
        if (set_ == B && c < ' ') return ErrC128OutsideSet;
        // Control characters map to 64 and up (tab, 9, gives 73); others subtract 32, 'A' giving
        // 33.
        values.push_back(c < ' ' ? c + 64 : c - 32);
        ++pos_;
        return Ok;
    }

    // Decides the set for the next character. Forced types only check it; a following escape keeps
    // the set; a run of four or more even digits, or a pair while already in C, moves to C.
    // "12345" thus starts in A, writes '1', then switches to C for "2345".
    int lookAhead(std::vector<int>& values) {
        if (pos_ >= text_.size()) return Ok;
        unsigned char next = static_cast<unsigned char>(text_[pos_]);
        if (forced()) return forcedCheck(next);
        if (user_ && next == '%' && pos_ + 1 < text_.size() &&
            (text_[pos_ + 1] == '%' || isDigit(text_[pos_ + 1])))
            return Ok;
        size_t run = digitRun(text_, pos_);
        if ((run >= 4 && run % 2 == 0) || (run == 2 && set_ == C)) {
            switchTo(C, values);
            return Ok;
        }
        // Leaving C before a non-pair: control characters and bytes from 0x80 go to A, lowercase
        // to B, the rest to A.
        if (set_ == C) {
            if (next < ' ')
                switchTo(A, values);
            else if (next > '_' && next < 0x80)
                switchTo(B, values);
            else
                switchTo(A, values);
            return Ok;
        }
        // Outside C, a switch is made only when the next character lies outside the current set.
        if (next < ' ' && set_ == B)
            switchTo(A, values);
        else if (next > '_' && next < 0x80 && set_ == A)
            switchTo(B, values);
        return Ok;
    }

    std::string_view text_;
    int type_;
    bool user_;
    Set set_ = A;
    size_t pos_ = 0;
};

// The data of a UCC/EAN-128 symbol as Code 128 escape text: start C and FNC1,
// each group separator as FNC1 (one in front dropped). A "%" of the data is a
// literal percent sign unless the caller asked for escapes.
std::string uccText(std::string_view data, bool callerEscapes) {
    // "%9" starts in set C and "%0" writes FNC1 right after it.
    std::string text = "%9%0";
    for (size_t i = 0; i < data.size(); ++i) {
        char c = data[i];
        if (c == 29) {
            if (i > 0) text += "%0";
        } else if (c == '%' && !callerEscapes) {
            text += "%%";
        } else {
            text += c;
        }
    }
    return text;
}
}  // namespace

int BuildCode128Values(std::string_view text, int type, bool user, std::vector<int>& values) {
    return ValueBuilder(text, type, user).build(values);
}

// Bar types 11 and 12 take the UCC/EAN-128 framing, which always reads escapes since the framing
// itself is written as them.
int EncodeCode128(const EncodeInput& in, Encoded& out) {
    bool ucc = in.barType == 11 || in.barType == 12;
    std::string text = ucc ? uccText(in.data, in.c128User) : std::string(in.data);
    std::vector<int> values;
    if (int e = BuildCode128Values(text, in.barType, ucc || in.c128User, values)) return e;
    out = Encoded{};
    // Modulo-103 sum: the start value plus each later value times its position, set switches and
    // function values included. Start A and "AB" give 103 + 33 + 2×34 = 204, so 101. The value is
    // always stored but appended only with the check digit on.
    int sum = values.front();
    for (size_t i = 1; i < values.size(); ++i) sum += static_cast<int>(i) * values[i];
    out.checkValue = sum % 103;
    if (in.checkDigit) values.push_back(out.checkValue);
    for (int v : values) appendWidths(kWidths[static_cast<size_t>(v)], out);
    appendModules(kStopModules, out);
    appendModules(kFinalModules, out);
    // The nine spaces after the final bar are not part of the symbol's length.
    out.narrowCount = static_cast<int>(out.elements.size()) - 9;
    out.wideCount = 0;
    return Ok;
}

}  // namespace orvi::barcode
