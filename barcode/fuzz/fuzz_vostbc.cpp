// libFuzzer target: random settings and data through the exported interface,
// then every output into a scratch folder and onto a drawing target that
// draws nothing.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "VostBC.h"

namespace {

class Input {
public:
    Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    int16_t word() { return static_cast<int16_t>(byte() | byte() << 8); }
    int32_t wide() {
        return static_cast<int32_t>(static_cast<uint32_t>(word()) << 16 | static_cast<uint16_t>(word()));
    }
    float real(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(byte()) / 255.0f; }
    std::string rest(size_t max) {
        size_t n = std::min(max, size_ - std::min(pos_, size_));
        std::string s(reinterpret_cast<const char*>(data_ + pos_), n);
        pos_ += n;
        return s;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

const std::string& Scratch() {
    static const std::string dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "vostbc-fuzz-XXXXXX").string();
        return std::string(::mkdtemp(pattern.data()));
    }();
    return dir;
}

void Fill(void*, int, int, int, int, unsigned) {}
void Text(void*, const V1TextRun* run) {
    // Touch the whole run, so that a bad string shows.
    volatile size_t n = std::strlen(run->text) + std::strlen(run->face);
    (void)n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input in(data, size);
    // Now and then any 32-bit value where a caller passes a point size, a
    // resolution or a rectangle, far beyond what a label needs; otherwise the
    // whole accepted ranges (9,999 dpi, bars of 508 units, X of 12.7) and a
    // little beyond them.
    const bool extreme = in.byte() >= 0xF0;
    int h = V1OpenInstance();
    V1SetUnit(h, in.byte() % 3);
    V1SetBarType(h, in.byte() % 18 - 1);
    uint8_t flags = in.byte();
    V1SetCheckDigit(h, flags & 1);
    V1SetC39Ascii(h, flags & 2);
    V1SetC128User(h, flags & 4);
    V1SetUPCEUser(h, flags & 8);
    V1SetITFBearer(h, flags & 16);
    V1SetShowDesc(h, flags & 32);
    V1SetMultiLine(h, flags & 64);
    V1SetMatchFrame(h, flags & 128);
    V1SetRotation(h, in.byte() % 5);
    V1SetHoriAlign(h, in.byte() % 4);
    V1SetVertAlign(h, in.byte() % 4);
    V1SetUserResoX(h, extreme ? in.wide() : in.word() % 10001);
    V1SetUserResoY(h, extreme ? in.wide() : in.word() % 10001);
    const uint8_t sizes = in.byte();
    V1SetDimX(h, sizes & 1 ? in.real(0.004f, 12.8f) : in.real(0.004f, 0.05f));
    V1SetWideBarRatio(h, in.real(1.9f, 3.1f));
    V1SetBarHeight(h, sizes & 2 ? in.real(0.05f, 510.0f) : in.real(0.05f, 1.5f));
    V1SetBackColor(h, in.byte() * 0x10101);
    V1SetForeColor(h, in.byte() * 0x10101);
    if (in.byte() & 1)
        V1SetFont(h, "ARIAL", extreme ? in.wide() : in.byte() % 40 - 4, in.byte() & 1, in.byte() & 1,
                  in.byte() & 1, in.byte() * 4);
    uint8_t outputs = in.byte();
    std::string desc = in.rest(in.byte() * 2 % 330);
    std::string text = in.rest(330);
    V1SetData(h, text.c_str());
    if (outputs & 1) V1SetDesc(h, desc.c_str());

    char buffer[321];
    V1GetData(h, buffer);
    V1GetDesc(h, buffer);
    const std::string& dir = Scratch();
    // The files are made for the target's resolution when one is given.
    const int dpi = extreme ? in.wide() : 96 + (outputs >> 5) * 100;
    V1DrawTarget target{nullptr, dpi, dpi, &Fill, &Text};
    const V1DrawTarget* device = sizes & 4 ? &target : nullptr;
    if (outputs & 2) V1OutputBitmap(h, (dir + "/f.bmp").c_str(), device);
    if (outputs & 4) V1OutputBitmap(h, (dir + "/f.tif").c_str(), device);
    if (outputs & 8) V1OutputMetaFile(h, (dir + "/f.emf").c_str(), device);
    if (outputs & 16) V1OutputMetaFile(h, (dir + "/f.wmf").c_str(), device);
    if (outputs & 32) {
        if (extreme)
            V1DrawImage(h, &target, in.wide(), in.wide(), in.wide(), in.wide());
        else
            V1DrawImage(h, &target, 0, 0, in.word(), in.word());
    }
    V1ClipBoardCopy(h);
    V1GetImageWidth(h);
    V1GetImageHeight(h);
    V1GetBarDensity(h);
    V1CloseInstance(h);
    return 0;
}
