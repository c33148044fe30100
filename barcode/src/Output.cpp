#include "Output.h"

#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "BitmapFile.h"
#include "DrawTargetOutput.h"
#include "Errors.h"
#include "FileReplace.h"
#include "Layout.h"
#include "Metafile.h"
#include "Raster.h"
#include "ReferenceDevice.h"

namespace orvi::barcode {

namespace {
// Resolution of the device the picture is made for: the target's, or the
// reference device's when there is none.
Resolution DeviceResolution(const OutputContext& ctx, const V1DrawTarget* target) {
    if (target && target->dpiX > 0 && target->dpiY > 0) return {target->dpiX, target->dpiY};
    return ctx.reference();
}

// Lays the symbol out for an output. Empty or rejected data gives an error: no
// picture is made from it.
int Render(BarCode& bc, TextEngine& text, const LayoutTarget& target, DisplayList& list) {
    bc.setError(Ok);
    if (bc.dataError()) return bc.dataError();
    if (bc.data().empty()) return ErrNoData;
    int e = Generate(bc, text, target, list);
    bc.setError(e);
    return e;
}

// Pixels per layout unit and pixels per metre of an output picture.
struct PixelScale {
    double sx, sy;
    int ppmX, ppmY;
};
int PixelsPerMetre(int dpi) {
    return static_cast<int>(std::min<long long>(INT_MAX, dpi * 10000LL / 254));
}
PixelScale ScaleFor(const BarCode& bc, const OutputContext& ctx, const V1DrawTarget* target) {
    if (bc.userResolutionMode()) {
        int rx = std::abs(bc.userResoX()), ry = std::abs(bc.userResoY());
        return {1.0, 1.0, PixelsPerMetre(rx), PixelsPerMetre(ry)};
    }
    Resolution d = DeviceResolution(ctx, target);
    return {d.x / 2540.0, d.y / 2540.0, PixelsPerMetre(d.x), PixelsPerMetre(d.y)};
}

// Writes a finished file image; the export's codes for a name that is taken
// and cannot be replaced, and for a file that cannot be made.
int WriteOutput(const std::string& name, const std::vector<uint8_t>& bytes, int notReplaced) {
    switch (ReplaceFile(name, bytes)) {
        case ReplaceResult::Written:
            return 0;
        case ReplaceResult::NotReplaced:
            return notReplaced;
        case ReplaceResult::NotCreated:
            break;
    }
    // The metafile file cannot be created: the same code as for a bitmap file.
    return -ErrBitmapCreate;
}

}  // namespace

std::pair<std::string, int> CompleteOutputName(const std::string& path,
                                               std::initializer_list<const char*> accepted,
                                               const char* extension) {
    size_t slash = path.find_last_of('/');
    std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    int index = 0;
    for (const char* ext : accepted) {
        if (name.find(ext) != std::string::npos) return {folder + name, index};
        ++index;
    }
    return {folder + name + extension, -1};
}

int DrawImage(BarCode& bc, const OutputContext& ctx, const V1DrawTarget* target, int left, int top, int right,
              int bottom) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    if (left == right || top == bottom) return 0;
    if (!target || !target->fillRect || target->dpiX <= 0 || target->dpiY <= 0) return ExpCannotMake;
    // The frame in layout units: target pixels in user resolution mode,
    // otherwise 0.01 mm. Absurd frames are cut to a size no label reaches.
    constexpr long kMaxFrame = 1000000;
    LayoutTarget lt = LayoutUnits(bc);
    PixelScale s = ScaleFor(bc, ctx, target);
    lt.frameWidth =
        static_cast<int>(std::min<long>(kMaxFrame, std::lround((static_cast<long>(right) - left) / s.sx)));
    lt.frameHeight =
        static_cast<int>(std::min<long>(kMaxFrame, std::lround((static_cast<long>(bottom) - top) / s.sy)));
    DisplayList list;
    if (int e = Render(bc, ctx.text, lt, list)) return -e;
    DrawOnTarget(list, ctx.text, *target, left, top, s.sx, s.sy);
    return 0;
}

int OutputBitmap(BarCode& bc, const OutputContext& ctx, const char* path, const V1DrawTarget* target) {
    if (!path || !*path) return ExpBitmapPathEmpty;
    auto [name, format] = CompleteOutputName(path, {".BMP", ".TIF"}, ".BMP");
    DisplayList list;
    if (int e = Render(bc, ctx.text, LayoutUnits(bc), list)) return -e;
    PixelScale s = ScaleFor(bc, ctx, target);
    Raster r;
    try {
        r = RenderRaster(list, ctx.text, s.sx, s.sy);
    } catch (const std::length_error&) {
        return ExpCannotMake;
    }
    if (format == 1) return WriteOutput(name, TiffBytes(r, s.ppmX, s.ppmY), ExpBitmapRemove);
    PutBmpHeader(r, s.ppmX, s.ppmY);
    return WriteOutput(name, r.file(), ExpBitmapRemove);
}

int OutputMetaFile(BarCode& bc, const OutputContext& ctx, const char* path, const V1DrawTarget* target) {
    if (!path || !*path) return ExpMetaPathEmpty;
    auto [name, format] = CompleteOutputName(path, {".WMF", ".EMF"}, ".EMF");
    DisplayList list;
    if (int e = Render(bc, ctx.text, LayoutUnits(bc), list)) return -e;
    PixelScale s = ScaleFor(bc, ctx, target);
    std::vector<uint8_t> bytes;
    try {
        bytes = format == 0 ? WmfBytes(list, ctx.text, s.sx, s.sy) : EmfBytes(list, ctx.text, s.sx, s.sy);
    } catch (const std::length_error&) {
        return ExpCannotMake;
    }
    return WriteOutput(name, bytes, ExpMetaRemove);
}

int ClipBoardCopy(BarCode& bc, const OutputContext& ctx) {
    DisplayList list;
    if (int e = Render(bc, ctx.text, LayoutUnits(bc), list)) return -e;
    auto hook = reinterpret_cast<V1ClipboardHook>(::dlsym(RTLD_DEFAULT, VOSTBC_CLIPBOARD_HOOK));
    if (!hook) return ExpClipboardOpen;
    PixelScale s = ScaleFor(bc, ctx, nullptr);
    std::vector<uint8_t> emf, bmp;
    try {
        emf = EmfBytes(list, ctx.text, s.sx, s.sy);
        bmp = BmpBytes(RenderRaster(list, ctx.text, s.sx, s.sy), s.ppmX, s.ppmY);
    } catch (const std::length_error&) {
        return ExpClipboardSet;
    }
    return hook(emf.data(), emf.size(), bmp.data(), bmp.size());
}

}  // namespace orvi::barcode
