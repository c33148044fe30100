// The exported C interface: each call looks its handle up and forwards to the
// symbol. Nothing thrown inside ever crosses the interface.
#include <cstring>
#include <exception>

#include "BarCode.h"
#include "Errors.h"
#include "Output.h"
#include "Registry.h"
#include "VostBC.h"

using orvi::barcode::BarCode;
using orvi::barcode::ExpUnknownHandle;
using orvi::barcode::FontDesc;
using orvi::barcode::Registry;

namespace {
// Runs `op` on the symbol of a handle; -2 for an unknown handle.
template <typename Op>
int withSymbol(int h, Op&& op) {
    // A std::exception thrown by the lookup or by `op` is reported with the same code as a missing
    // handle, so a caller cannot tell the two apart.
    try {
        BarCode* bc = Registry::instance().find(h);
        if (!bc) return ExpUnknownHandle;
        // Whatever `op` returns is passed through unchanged: 0, a negated member code, a length or
        // a size, depending on the export.
        return op(*bc);
    } catch (const std::exception&) {
        return ExpUnknownHandle;
    }
}

// Reads one value through a const member getter and converts it to the pointee type, so a float
// getter fills a float* and an int getter fills an int*.
template <typename T, typename V>
int get(int h, T* out, V (BarCode::*getter)() const) {
    return withSymbol(h, [&](BarCode& bc) {
        // A null out pointer is not an error: the handle is still looked up and 0 is returned.
        if (out) *out = static_cast<T>((bc.*getter)());
        return 0;
    });
}

// Flag getters answer 0 even for an unknown handle, leaving the out value alone.
int getFlag(int h, int* out, orvi::barcode::Flag f) {
    BarCode* bc = Registry::instance().find(h);
    // Any set flag is reported as exactly 1 and a clear one as 0.
    if (bc && out) *out = bc->flag(f) ? 1 : 0;
    return 0;
}

// Pairs the registry's text engine with a callback, so the reference resolution is read when the
// output code asks for it, not when the context is built.
orvi::barcode::OutputContext Context() {
    Registry& r = Registry::instance();
    return {r.text(), [&r] { return r.referenceResolution(); }};
}

int copyText(const std::string& s, char* buffer) {
    // The text is copied with its terminating zero, so the buffer must hold size()+1 bytes.
    if (buffer) std::memcpy(buffer, s.c_str(), s.size() + 1);
    // The length without the terminator is returned even when buffer is null, so a caller can ask
    // first. For example, "12345" returns 5 and needs a 6-byte buffer.
    return static_cast<int>(s.size());
}
}  // namespace

extern "C" {

// An exception while opening yields -2 in place of a handle.
VOSTBC_API int V1OpenInstance(void) {
    try {
        return Registry::instance().open();
    } catch (const std::exception&) {
        return ExpUnknownHandle;
    }
}
VOSTBC_API int V1CloseInstance(int h) {
    // The close result is a bool, mapped here to 0 or -2 without going through withSymbol.
    return Registry::instance().close(h) ? 0 : ExpUnknownHandle;
}
VOSTBC_API int V1ResetDefault(int h) {
    // The comma operator runs ResetDefault and then yields 0 as the result.
    return withSymbol(h, [](BarCode& bc) { return bc.ResetDefault(), 0; });
}

VOSTBC_API int V1SetBarType(int h, int code) {
    // Member setters answer 0 or an error code, which the export negates. So 0 stays 0 and a
    // member code e comes out as -e.
    return withSymbol(h, [&](BarCode& bc) { return -bc.SetBarType(code, true); });
}
VOSTBC_API int V1GetBarType(int h, int* code) {
    return get(h, code, &BarCode::barType);
}
VOSTBC_API int V1SetData(int h, const char* data) {
    return withSymbol(h, [&](BarCode& bc) { return -bc.SetData(data); });
}
VOSTBC_API int V1GetData(int h, char* buffer) {
    // On success the result is the data length, which can be above 0, not a plain 0.
    return withSymbol(h, [&](BarCode& bc) { return copyText(bc.data(), buffer); });
}
VOSTBC_API int V1SetDesc(int h, const char* desc) {
    return withSymbol(h, [&](BarCode& bc) { return -bc.SetDesc(desc); });
}
VOSTBC_API int V1GetDesc(int h, char* buffer) {
    return withSymbol(h, [&](BarCode& bc) { return copyText(bc.desc(), buffer); });
}
VOSTBC_API int V1SetBarHeight(int h, float v) {
    return withSymbol(h, [&](BarCode& bc) { return -bc.SetBarHeight(v); });
}
VOSTBC_API int V1GetBarHeight(int h, float* v) {
    return get(h, v, &BarCode::barHeight);
}
VOSTBC_API int V1SetDimX(int h, float v) {
    return withSymbol(h, [&](BarCode& bc) { return -bc.SetDimX(v); });
}
VOSTBC_API int V1GetDimX(int h, float* v) {
    return get(h, v, &BarCode::dimX);
}
VOSTBC_API int V1SetWideBarRatio(int h, float v) {
    return withSymbol(h, [&](BarCode& bc) { return -bc.SetWideBarRatio(v); });
}
VOSTBC_API int V1GetWideBarRatio(int h, float* v) {
    return get(h, v, &BarCode::wideBarRatio);
}
VOSTBC_API int V1SetUnit(int h, int v) {
    return withSymbol(h, [&](BarCode& bc) { return -bc.SetUnit(v); });
}
VOSTBC_API int V1GetUnit(int h, int* v) {
    return get(h, v, &BarCode::unit);
}
VOSTBC_API int V1SetRotation(int h, int v) {
    return withSymbol(h, [&](BarCode& bc) { return -bc.SetRotation(v); });
}
VOSTBC_API int V1GetRotation(int h, int* v) {
    return get(h, v, &BarCode::rotation);
}
VOSTBC_API int V1SetHoriAlign(int h, int v) {
    return withSymbol(h, [&](BarCode& bc) { return -bc.SetHoriAlign(v); });
}
VOSTBC_API int V1GetHoriAlign(int h, int* v) {
    return get(h, v, &BarCode::horiAlign);
}
VOSTBC_API int V1SetVertAlign(int h, int v) {
    return withSymbol(h, [&](BarCode& bc) { return -bc.SetVertAlign(v); });
}
VOSTBC_API int V1GetVertAlign(int h, int* v) {
    return get(h, v, &BarCode::vertAlign);
}
VOSTBC_API int V1SetUserResoX(int h, int v) {
    return withSymbol(h, [&](BarCode& bc) { return -bc.SetUserResoX(v); });
}
VOSTBC_API int V1GetUserResoX(int h, int* v) {
    return get(h, v, &BarCode::userResoX);
}
VOSTBC_API int V1SetUserResoY(int h, int v) {
    return withSymbol(h, [&](BarCode& bc) { return -bc.SetUserResoY(v); });
}
VOSTBC_API int V1GetUserResoY(int h, int* v) {
    return get(h, v, &BarCode::userResoY);
}

// The colour getters write 0 for an unknown handle.
VOSTBC_API int V1SetBackColor(int h, int c) {
    // The int is reinterpreted as unsigned bit for bit, so -1 becomes 0xFFFFFFFF. The setter has
    // no failure result, so only an unknown handle can fail.
    return withSymbol(h, [&](BarCode& bc) { return bc.SetBackColor(static_cast<uint32_t>(c)), 0; });
}
VOSTBC_API int V1GetBackColor(int h, int* c) {
    // The zero is written before the lookup, so it is also what remains when the lookup throws.
    if (c) *c = 0;
    return get(h, c, &BarCode::backColor);
}
VOSTBC_API int V1SetForeColor(int h, int c) {
    return withSymbol(h, [&](BarCode& bc) { return bc.SetForeColor(static_cast<uint32_t>(c)), 0; });
}
VOSTBC_API int V1GetForeColor(int h, int* c) {
    if (c) *c = 0;
    return get(h, c, &BarCode::foreColor);
}

VOSTBC_API int V1SetFont(int h, const char* face, int size, int italic, int strikeout, int underline,
                         int weight) {
    return withSymbol(h, [&](BarCode& bc) {
        FontDesc f;
        // Height in screen pixels, negative: a character height. Worked out
        // in 64 bits, as an absurd point size must not overflow.
        f.height = orvi::barcode::FontHeightOfPoints(size);
        f.pointSize = size;
        f.weight = weight;
        f.italic = italic != 0;
        f.strikeout = strikeout != 0;
        f.underline = underline != 0;
        // Face names are cut to their first 31 bytes, and a null face gives an empty name.
        f.face = face ? std::string(face).substr(0, 31) : std::string();
        bc.SetFont(f);
        return 0;
    });
}
VOSTBC_API int V1GetFont(int h, char* face, int* size, int* italic, int* strikeout, int* underline,
                         int* weight) {
    return withSymbol(h, [&](BarCode& bc) {
        const FontDesc& f = bc.font();
        // The face is copied with its terminator, and the bool fields are written as 0 or 1.
        if (face) std::memcpy(face, f.face.c_str(), f.face.size() + 1);
        if (size) *size = f.pointSize;
        if (italic) *italic = f.italic;
        if (strikeout) *strikeout = f.strikeout;
        if (underline) *underline = f.underline;
        if (weight) *weight = f.weight;
        return 0;
    });
}

// Each use expands to a setter and getter pair. The setter passes any nonzero `on` as true, and
// the getter reads the named Flag through getFlag, with its unknown-handle behaviour.
#define VOSTBC_FLAG(Name, Bit)                                                       \
    VOSTBC_API int V1Set##Name(int h, int on) {                                      \
        return withSymbol(h, [&](BarCode& bc) { return bc.Set##Name(on != 0), 0; }); \
    }                                                                                \
    VOSTBC_API int V1Get##Name(int h, int* on) {                                     \
        return getFlag(h, on, orvi::barcode::Bit);                                   \
    }

VOSTBC_FLAG(ShowDesc, FlagShowDesc)
VOSTBC_FLAG(MultiLine, FlagMultiLine)
VOSTBC_FLAG(MatchDesc, FlagMatchDesc)
VOSTBC_FLAG(MatchFrame, FlagMatchFrame)
VOSTBC_FLAG(CheckDigit, FlagCheckDigit)
VOSTBC_FLAG(C39Ascii, FlagC39Ascii)
VOSTBC_FLAG(C128User, FlagC128User)
VOSTBC_FLAG(UPCEUser, FlagUPCEUser)
VOSTBC_FLAG(ITFBearer, FlagITFBearer)
#undef VOSTBC_FLAG

VOSTBC_API int V1DrawImage(int h, const V1DrawTarget* target, int left, int top, int right, int bottom) {
    return withSymbol(h, [&](BarCode& bc) {
        // A fresh context is built for every call, so drawing uses the registry's current text
        // engine and reference resolution. DrawImage's own result code is returned as it is.
        return orvi::barcode::DrawImage(bc, Context(), target, left, top, right, bottom);
    });
}
VOSTBC_API int V1OutputMetaFile(int h, const char* path, const V1DrawTarget* target) {
    return withSymbol(
        h, [&](BarCode& bc) { return orvi::barcode::OutputMetaFile(bc, Context(), path, target); });
}
VOSTBC_API int V1OutputBitmap(int h, const char* path, const V1DrawTarget* target) {
    return withSymbol(h,
                      [&](BarCode& bc) { return orvi::barcode::OutputBitmap(bc, Context(), path, target); });
}
VOSTBC_API int V1ClipBoardCopy(int h) {
    return withSymbol(h, [&](BarCode& bc) { return orvi::barcode::ClipBoardCopy(bc, Context()); });
}
VOSTBC_API int V1GetImageWidth(int h) {
    // The size is the return value itself rather than an out parameter.
    return withSymbol(h, [](BarCode& bc) { return bc.imageWidthMils(); });
}
VOSTBC_API int V1GetImageHeight(int h) {
    return withSymbol(h, [](BarCode& bc) { return bc.imageHeightMils(); });
}
VOSTBC_API float V1GetBarDensity(int h) {
    // The handle is looked up directly, not through withSymbol, because the result is a float; an
    // unknown handle gives -2.0f.
    BarCode* bc = Registry::instance().find(h);
    return bc ? bc->BarDensity() : -2.0f;
}

}  // extern "C"
