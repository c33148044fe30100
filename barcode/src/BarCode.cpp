/*
 * Holds the settings of one symbol and checks each as it is set: the range-checked setters record
 * their outcome through validate, so errorCode() reports the last call, and raise FlagChanged when
 * something visible changes. X dimension, wide-bar ratio and bar type feed recomputeDensity.
 * SetData trial-encodes its text under the current symbology and flags before storing it, and
 * keeps that encoding for Encode, which reuses it only while the data and settings still match.
 */
#include "BarCode.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "Errors.h"
#include "Symbology.h"
#include "TextEngine.h"

namespace orvi::barcode {

namespace {
// The limit of data and description, in characters (UTF-8 code points; a
// byte that is not UTF-8 counts as one character).
constexpr size_t kMaxText = 80;
// Counts decoded characters, not bytes: 80 three-byte characters (240 bytes) still pass the limit.
size_t Characters(std::string_view text) {
    return DecodeText(text).size();
}
}  // namespace

// 12 points gives 12*96/-72 = -16. The product is formed in 64 bits and clamped to ±INT_MAX before
// it is narrowed.
int FontHeightOfPoints(int points) {
    long long height = static_cast<long long>(points) * kScreenDpi / -72;
    return static_cast<int>(std::clamp<long long>(height, -INT_MAX, INT_MAX));
}

BarCode::BarCode() {
    ResetDefault();
}

// Data, description, user resolutions, the last error and the cached encoding are left as they
// are.
void BarCode::ResetDefault() {
    foreColor_ = 0;
    backColor_ = 0xFFFFFF;
    flags_ = kDefaultFlags;
    horiAlign_ = 1;
    vertAlign_ = 1;
    rotation_ = 0;
    barType_ = 1;
    dimX_ = 0.01f;
    barHeight_ = static_cast<float>(SymbologyOf(1).minHeightInch);
    wideBarRatio_ = 2.2f;
    unit_ = 0;
    font_ = FontDesc{};
    font_.height = kDefaultFontHeight;
    font_.face = std::string(kDefaultFontFace);
    recomputeDensity();
}

// Characters per inch, one over X in inches times the elements of a character: with X = 0.01,
// ratio 2.2 and a symbology of 6 narrow plus 3 wide elements, 1 / (0.01 × 12.6) ≈ 7.94.
void BarCode::recomputeDensity() {
    const Symbology& s = SymbologyOf(barType_);
    double x = inches(dimX_);
    barDensity_ = static_cast<float>(1.0 / (x * (s.narrowPerChar + s.widePerChar * wideBarRatio_)));
}

// Stored per inch; in unit 1 (millimetres) it is scaled per millimetre, 7.94 becoming about 0.313.
float BarCode::BarDensity() const {
    return unit_ == 1 ? static_cast<float>(barDensity_ * kInchPerMm) : barDensity_;
}

// An unknown code is recorded as the error and changes nothing, and the code already set only
// clears the error. A real change forces the check digit for UPC-E without the user flag, lifts
// the bar height to the symbology minimum in the current unit, resets the font face and height,
// and hides the description for PostNet and FIM.
int BarCode::SetBarType(int code, bool clearData) {
    if (code < 0 || code >= kSymbologyCount) return validate(ErrBadBarType);
    errorCode_ = Ok;
    if (code == barType_) return Ok;
    barType_ = static_cast<int16_t>(code);
    if (clearData) {
        data_.clear();
        dataError_ = Ok;
    }
    if (code == kBarTypeUpcE && !flag(FlagUPCEUser)) setFlag(FlagCheckDigit, true);
    const Symbology& s = SymbologyOf(code);
    double minHeight = unit_ == 1 ? s.minHeightInch * 25.4 : s.minHeightInch;
    if (barHeight_ < minHeight) barHeight_ = static_cast<float>(minHeight);
    font_.face = std::string(kDefaultFontFace);
    font_.height = kDefaultFontHeight;
    if (code == kBarTypePostNet || code == kBarTypeFim) setFlag(FlagShowDesc, false);
    // The density belongs to the symbology: its element counts changed.
    recomputeDensity();
    markChanged();
    return Ok;
}

EncodeInput BarCode::encodeInput(std::string_view data) const {
    EncodeInput in;
    in.data = data;
    in.barType = barType_;
    in.checkDigit = flag(FlagCheckDigit);
    in.c39Ascii = flag(FlagC39Ascii);
    in.c128User = flag(FlagC128User);
    in.upceUser = flag(FlagUPCEUser);
    return in;
}

int BarCode::Encode(Encoded& out) const {
    // encodedUnder_ was taken with empty data, so this compares the settings alone; a flag changed
    // after SetData forces a fresh encoding.
    if (encodedValid_ && encodedData_ == data_ && encodedUnder_ == encodeInput(std::string_view())) {
        out = encoded_;
        return Ok;
    }
    return SymbologyOf(barType_).encode(encodeInput(data_), out);
}

// Stores nothing unless the text passes the length check and a trial encoding; on failure the
// previous data stays and dataError_ keeps the code.
int BarCode::SetData(const char* text) {
    if (text == nullptr) return validate(ErrNoData);
    size_t n = std::strlen(text);
    if (Characters(std::string_view(text, n)) > kMaxText) return validate(dataError_ = ErrDataTooLong);
    Encoded scratch;
    if (int e = SymbologyOf(barType_).encode(encodeInput(std::string_view(text, n)), scratch))
        return validate(dataError_ = e);
    data_.assign(text, n);
    encoded_ = std::move(scratch);
    encodedData_ = data_;
    encodedUnder_ = encodeInput(std::string_view());
    encodedValid_ = true;
    dataError_ = Ok;
    markChanged();
    if (flag(FlagMatchDesc)) desc_ = data_;
    return validate(Ok);
}

// An explicit description ends matching, so SetData no longer overwrites it.
int BarCode::SetDesc(const char* text) {
    if (text == nullptr) return validate(ErrNoData);
    if (Characters(text) > kMaxText) return validate(ErrDescTooLong);
    desc_ = text;
    setFlag(FlagMatchDesc, false);
    markChanged();
    return validate(Ok);
}

int BarCode::SetMatchDesc(bool on) {
    setFlag(FlagMatchDesc, on);
    if (on) desc_ = data_;
    markChanged();
    return Ok;
}

// The negated test also rejects NaN; the limits hold for whichever unit is current.
int BarCode::SetBarHeight(float x) {
    if (!(x >= 0.1f && x <= 508.0f)) return validate(ErrBarHeight);
    if (x != barHeight_) {
        barHeight_ = x;
        markChanged();
    }
    return validate(Ok);
}

int BarCode::SetDimX(float x) {
    if (!(x >= 0.005f && x <= 12.7f)) return validate(ErrDimX);
    if (x != dimX_) {
        dimX_ = x;
        recomputeDensity();
        markChanged();
    }
    return validate(Ok);
}

int BarCode::SetWideBarRatio(float x) {
    if (!(x >= 2.0f && x <= 3.0f)) return validate(ErrWideBarRatio);
    if (x != wideBarRatio_) {
        wideBarRatio_ = x;
        recomputeDensity();
        markChanged();
    }
    return validate(Ok);
}

// Scales the stored X and bar height in place, 0.01 inch becoming 0.254 mm; the density stays per
// inch.
int BarCode::SetUnit(int unit) {
    if (unit != 0 && unit != 1) return validate(ErrUnit);
    if (unit != unit_) {
        float factor = unit == 1 ? 25.4f : static_cast<float>(kInchPerMm);
        dimX_ *= factor;
        barHeight_ *= factor;
        unit_ = static_cast<int16_t>(unit);
    }
    return validate(Ok);
}

namespace {
// A free helper, so it sets FlagChanged through the passed flag word.
template <typename T>
int setRanged(T& field, int v, int lo, int hi, int error, uint16_t& flags) {
    if (v < lo || v > hi) return error;
    if (field != v) {
        field = static_cast<T>(v);
        flags |= FlagChanged;
    }
    return Ok;
}
}  // namespace

int BarCode::SetRotation(int r) {
    return validate(setRanged(rotation_, r, 0, 3, ErrRotation, flags_));
}
int BarCode::SetHoriAlign(int a) {
    return validate(setRanged(horiAlign_, a, 0, 2, ErrHoriAlign, flags_));
}
int BarCode::SetVertAlign(int a) {
    return validate(setRanged(vertAlign_, a, 0, 2, ErrVertAlign, flags_));
}
// Checked before it is narrowed to the stored 16 bits: 65736 is not 200.
int BarCode::SetUserResoX(int v) {
    return validate(setRanged(userResoX_, v, -9999, 9999, ErrUserResoX, flags_));
}
int BarCode::SetUserResoY(int v) {
    return validate(setRanged(userResoY_, v, -9999, 9999, ErrUserResoY, flags_));
}

void BarCode::SetBackColor(uint32_t c) {
    if (c != backColor_) markChanged();
    backColor_ = c;
}
void BarCode::SetForeColor(uint32_t c) {
    if (c != foreColor_) markChanged();
    foreColor_ = c;
}
void BarCode::SetFont(const FontDesc& font) {
    font_ = font;
    markChanged();
    errorCode_ = Ok;
}

void BarCode::SetShowDesc(bool on) {
    setFlag(FlagShowDesc, on), markChanged();
}
void BarCode::SetC39Ascii(bool on) {
    setFlag(FlagC39Ascii, on), markChanged();
}
void BarCode::SetMatchFrame(bool on) {
    setFlag(FlagMatchFrame, on), markChanged();
}
void BarCode::SetC128User(bool on) {
    setFlag(FlagC128User, on), markChanged();
}
void BarCode::SetMultiLine(bool on) {
    if (flag(FlagMultiLine) != on) setFlag(FlagMultiLine, on), markChanged();
}
void BarCode::SetITFBearer(bool on) {
    if (flag(FlagITFBearer) != on) setFlag(FlagITFBearer, on), markChanged();
}
// Turning it off is ignored for UPC-E while the user flag is clear, matching SetBarType.
void BarCode::SetCheckDigit(bool on) {
    if (on) {
        if (!flag(FlagCheckDigit)) setFlag(FlagCheckDigit, true), markChanged();
        return;
    }
    if (barType_ == kBarTypeUpcE && !flag(FlagUPCEUser)) return;
    if (flag(FlagCheckDigit)) setFlag(FlagCheckDigit, false), markChanged();
}
void BarCode::SetUPCEUser(bool on) {
    setFlag(FlagUPCEUser, on);
}

void BarCode::setImage(int width, int height, int unitsPerInchX, int unitsPerInchY) {
    imageWidth_ = width;
    imageHeight_ = height;
    unitsPerInchX_ = unitsPerInchX;
    unitsPerInchY_ = unitsPerInchY;
}

namespace {
// 5080 units at 2540 per inch give 2000; zero units per inch gives 0.
long long Mils(int units, int unitsPerInch) {
    return unitsPerInch ? static_cast<long long>(units) * 1000 / unitsPerInch : 0;
}
}  // namespace

// Lets a caller test a size before setImage, since the Mils getters narrow the same result to int.
bool ImageSizeFits(int width, int height, int unitsPerInchX, int unitsPerInchY) {
    return Mils(width, unitsPerInchX) <= INT_MAX && Mils(height, unitsPerInchY) <= INT_MAX;
}

int BarCode::imageWidthMils() const {
    return static_cast<int>(Mils(imageWidth_, unitsPerInchX_));
}
int BarCode::imageHeightMils() const {
    return static_cast<int>(Mils(imageHeight_, unitsPerInchY_));
}

}  // namespace orvi::barcode
