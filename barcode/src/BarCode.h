// The barcode symbol behind an instance handle: every setting with its check,
// the last error, and the size of the last generated image.
#pragma once

#include <cstdint>
#include <string>

#include "Encoded.h"

namespace orvi::barcode {

// Bits of the flag word.
enum Flag : uint16_t {
    FlagChanged = 0x0001,
    FlagDraw = 0x0002,
    FlagShowDesc = 0x0004,
    FlagC39Ascii = 0x0008,
    FlagCheckDigit = 0x0010,
    FlagITFBearer = 0x0080,
    FlagMatchFrame = 0x0200,
    FlagUPCEUser = 0x0400,
    FlagMultiLine = 0x0800,
    FlagC128User = 0x2000,
    FlagMatchDesc = 0x4000,
    FlagImageValid = 0x8000,
};
constexpr uint16_t kDefaultFlags = 0x4C96;

// The stored font description: height in screen pixels (negative = character
// height), the point size it was made from, and the style.
struct FontDesc {
    int height = 0;
    int pointSize = 0;
    int weight = 0;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    std::string face;  // at most 31 characters
};

// Resolution of the "screen" the stored font heights refer to.
constexpr int kScreenDpi = 96;
// The stored (negative) height of a font of the given point size, kept within
// the range of int.
int FontHeightOfPoints(int points);
constexpr double kInchPerMm = 0.03937008;
// Whether an image of so many layout units has a size in thousandths of an
// inch that an int holds (worked out in 64 bits).
bool ImageSizeFits(int width, int height, int unitsPerInchX, int unitsPerInchY);

class BarCode {
public:
    BarCode();

    void ResetDefault();

    int SetBarType(int code, bool clearData);
    int SetData(const char* text);
    int SetDesc(const char* text);
    int SetMatchDesc(bool on);
    int SetBarHeight(float x);
    int SetDimX(float x);
    int SetWideBarRatio(float x);
    int SetUnit(int unit);
    int SetRotation(int r);
    int SetHoriAlign(int a);
    int SetVertAlign(int a);
    int SetUserResoX(int v);
    int SetUserResoY(int v);
    void SetBackColor(uint32_t c);
    void SetForeColor(uint32_t c);
    void SetFont(const FontDesc& font);
    void SetShowDesc(bool on);
    void SetC39Ascii(bool on);
    void SetMatchFrame(bool on);
    void SetC128User(bool on);
    void SetMultiLine(bool on);
    void SetITFBearer(bool on);
    void SetCheckDigit(bool on);
    void SetUPCEUser(bool on);

    bool flag(Flag f) const { return (flags_ & f) != 0; }
    int barType() const { return barType_; }
    const std::string& data() const { return data_; }
    const std::string& desc() const { return desc_; }
    float barHeight() const { return barHeight_; }
    float dimX() const { return dimX_; }
    float wideBarRatio() const { return wideBarRatio_; }
    int unit() const { return unit_; }
    int rotation() const { return rotation_; }
    int horiAlign() const { return horiAlign_; }
    int vertAlign() const { return vertAlign_; }
    int userResoX() const { return userResoX_; }
    int userResoY() const { return userResoY_; }
    bool userResolutionMode() const { return userResoX_ != 0 && userResoY_ != 0; }
    uint32_t backColor() const { return backColor_; }
    uint32_t foreColor() const { return foreColor_; }
    const FontDesc& font() const { return font_; }
    int errorCode() const { return errorCode_; }
    // The code of the last rejected data, 0 when the stored data was accepted.
    int dataError() const { return dataError_; }
    float BarDensity() const;

    // A value in the current unit, in inches.
    double inches(double v) const { return unit_ == 1 ? v * kInchPerMm : v; }

    // The settings the encoders read, for the given data.
    EncodeInput encodeInput(std::string_view data) const;
    // The stored data encoded under the current settings: kept from the
    // check of SetData while data and settings stay, encoded again otherwise.
    // Returns 0 or the encoder's error code.
    int Encode(Encoded& out) const;

    // Size of the last generated image in layout units, and the layout units per inch.
    void setImage(int width, int height, int unitsPerInchX, int unitsPerInchY);
    // Width and height of the last image in thousandths of an inch.
    int imageWidthMils() const;
    int imageHeightMils() const;

    void setError(int code) { errorCode_ = code; }

private:
    int validate(int code) { return errorCode_ = code; }
    void markChanged() { flags_ |= FlagChanged; }
    void setFlag(Flag f, bool on) { flags_ = static_cast<uint16_t>(on ? flags_ | f : flags_ & ~f); }
    void recomputeDensity();

    int errorCode_ = 0;
    int dataError_ = 0;
    int16_t userResoX_ = 0, userResoY_ = 0;
    int16_t unit_ = 0, rotation_ = 0, vertAlign_ = 1, horiAlign_ = 1;
    FontDesc font_;
    std::string data_, desc_;
    uint32_t backColor_ = 0xFFFFFF, foreColor_ = 0;
    float barHeight_ = 0.3f, dimX_ = 0.01f, wideBarRatio_ = 2.2f;
    int16_t barType_ = 1;
    uint16_t flags_ = kDefaultFlags;
    float barDensity_ = 0;
    // The encoding SetData made, and the settings it was made under.
    Encoded encoded_;
    std::string encodedData_;
    EncodeInput encodedUnder_;  // the settings; the data is encodedData_
    bool encodedValid_ = false;
    int imageWidth_ = 0, imageHeight_ = 0, unitsPerInchX_ = 2540, unitsPerInchY_ = 2540;
};

}  // namespace orvi::barcode
