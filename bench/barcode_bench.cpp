// The barcode library against libzint in the same run: 10,000 distinct codes
// per workload (EAN-13, and Code 128 of 12 characters), each written as a
// one-bit BMP file at 200 dpi with X = 2 dots and the human-readable text on.
// Prints codes per second of both sides and their ratio (the target is at
// least 2), and encode-only and draw-only figures (draw: layout, picture and
// file image in memory, without the encoding). Each side writes into a fresh
// folder of its own (in /dev/shm where it exists); the sides take turns over
// three rounds and each side's quickest time of each kind counts. A sample of both sides' files is read back by zbar and must
// give the inputs; anything else fails the run. A missed speed target does
// not. Arguments: --codes=N (default 10000); others are ignored.
#include <unistd.h>
#include <zint.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "BarCode.h"
#include "BitmapFile.h"
#include "Decode.h"
#include "Layout.h"
#include "Raster.h"
#include "Registry.h"
#include "Symbology.h"
#include "VostBC.h"

namespace {

namespace fs = std::filesystem;
namespace bc = orvi::barcode;
using Clock = std::chrono::steady_clock;
using orvi::test::DecodeZbar;
using orvi::test::Gray;
using orvi::test::Le32;

constexpr int kSampleEvery = 500;

struct Workload {
    const char* name;
    int ourType;   // bar type of the library
    int zintType;  // symbology of libzint
    float heightInch;
    std::vector<std::string> codes;
};

// The EAN-13 check digit of 12 digits (weights 1 and 3 from the left).
char Ean13Check(const std::string& twelve) {
    int sum = 0;
    for (size_t i = 0; i < 12; ++i) sum += (twelve[i] - '0') * (i % 2 ? 3 : 1);
    return static_cast<char>('0' + (10 - sum % 10) % 10);
}

std::vector<std::string> EanCodes(int n) {
    std::vector<std::string> v;
    for (int i = 0; i < n; ++i) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "59%010d", 1000003 + i * 7919);
        v.emplace_back(buf);
    }
    return v;
}

std::vector<std::string> Code128Codes(int n) {
    static const char* kPrefixes[] = {"LBL-", "Item", "ab/c", "X9Y8"};
    std::vector<std::string> v;
    for (int i = 0; i < n; ++i) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%s%08d", kPrefixes[i % 4], 100000 + i * 37);
        v.emplace_back(buf);
    }
    return v;
}

// What zbar should read from a file of `code`.
std::string Expected(const Workload& w, const std::string& code) {
    return w.ourType == 10 ? code + Ean13Check(code) : code;
}

// A one-bit BMP file as 8-bit grey with a white margin, palette honoured.
Gray ReadBmp(const fs::path& file, int margin) {
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> b{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (b.size() < 62 || b[0] != 'B' || b[1] != 'M' || (b[28] | b[29] << 8) != 1)
        throw std::runtime_error("not a one-bit BMP: " + file.string());
    const int w = static_cast<int>(Le32(b, 18));
    const int h0 = static_cast<int>(Le32(b, 22));
    const int h = h0 < 0 ? -h0 : h0;
    const size_t headerEnd = 14 + Le32(b, 14);
    uint8_t shade[2];
    for (int i = 0; i < 2; ++i) {
        const size_t p = headerEnd + 4 * static_cast<size_t>(i);
        shade[i] = static_cast<uint8_t>((b.at(p) + b.at(p + 1) + b.at(p + 2)) / 3);
    }
    Gray g;
    g.width = w + 2 * margin;
    g.height = h + 2 * margin;
    g.px.assign(static_cast<size_t>(g.width) * static_cast<size_t>(g.height), 255);
    const size_t row = (static_cast<size_t>(w) + 31) / 32 * 4;
    for (int y = 0; y < h; ++y) {
        const size_t at = Le32(b, 10) + static_cast<size_t>(h0 < 0 ? y : h - 1 - y) * row;
        for (int x = 0; x < w; ++x)
            g.px[static_cast<size_t>(y + margin) * static_cast<size_t>(g.width) +
                 static_cast<size_t>(x + margin)] =
                shade[(b.at(at + static_cast<size_t>(x) / 8) >> (7 - x % 8)) & 1];
    }
    return g;
}

double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// The file of code i of a side: each side writes into a folder of its own.
std::string FileOf(const fs::path& dir, const char* side, size_t i) {
    return (dir / side / (std::string(side) + std::to_string(i) + ".BMP")).string();
}
std::vector<std::string> FilesOf(const fs::path& dir, const char* side, size_t n) {
    std::error_code ec;
    fs::remove_all(dir / side, ec);
    fs::create_directory(dir / side);
    std::vector<std::string> v;
    for (size_t i = 0; i < n; ++i) v.push_back(FileOf(dir, side, i));
    return v;
}

// The library's instance for a workload: 200 x 200 dpi, X 0.01 inch, text on.
int OpenOurs(const Workload& w) {
    int h = V1OpenInstance();
    V1SetUnit(h, 0);
    V1SetUserResoX(h, 200);
    V1SetUserResoY(h, 200);
    V1SetBarType(h, w.ourType);
    V1SetCheckDigit(h, 1);
    V1SetDimX(h, 0.01f);
    V1SetBarHeight(h, w.heightInch);
    V1SetShowDesc(h, 1);
    return h;
}

// libzint's symbol for a workload: scale 1 is X = 2 pixels; the height in X.
zint_symbol* NewZint(const Workload& w) {
    zint_symbol* s = ZBarcode_Create();
    s->symbology = w.zintType;
    s->scale = 1.0f;
    s->height = w.heightInch * 200 / 2;
    s->show_hrt = 1;
    return s;
}

// Seconds of one round: files written, encoding alone, and encoding with
// drawing into memory (the draw alone is the difference).
struct Figures {
    double full = 0, encode = 0, encodeDraw = 0;
};

// The quickest time of each kind over the rounds.
Figures Quickest(const Figures& a, const Figures& b) {
    auto q = [](double x, double y) { return x == 0 ? y : std::min(x, y); };
    return {q(a.full, b.full), q(a.encode, b.encode), q(a.encodeDraw, b.encodeDraw)};
}

Figures RunOurs(const Workload& w, const fs::path& dir) {
    Figures f;
    const size_t n = w.codes.size();
    const std::vector<std::string> files = FilesOf(dir, "O", n);
    int h = OpenOurs(w);
    auto t = Clock::now();
    for (size_t i = 0; i < n; ++i) {
        if (V1SetData(h, w.codes[i].c_str()) != 0 || V1OutputBitmap(h, files[i].c_str(), nullptr) != 0)
            throw std::runtime_error("library refused " + w.codes[i]);
    }
    f.full = Seconds(t);
    V1CloseInstance(h);

    // Encode only, and encode + layout + one-bit picture + file image in memory.
    bc::BarCode symbol;
    symbol.SetUserResoX(200);
    symbol.SetUserResoY(200);
    symbol.SetBarType(w.ourType, true);
    symbol.SetCheckDigit(true);
    symbol.SetDimX(0.01f);
    symbol.SetBarHeight(w.heightInch);
    symbol.SetShowDesc(true);
    const bc::Symbology& sym = bc::SymbologyOf(w.ourType);
    bc::Encoded enc;
    t = Clock::now();
    for (size_t i = 0; i < n; ++i) sym.encode(symbol.encodeInput(w.codes[i]), enc);
    f.encode = Seconds(t);
    bc::TextEngine& text = bc::Registry::instance().text();
    size_t bytes = 0;
    t = Clock::now();
    for (size_t i = 0; i < n; ++i) {
        symbol.SetData(w.codes[i].c_str());
        bc::DisplayList list;
        bc::Generate(symbol, text, bc::LayoutUnits(symbol), list);
        bc::Raster r = bc::RenderRaster(list, text, 1.0, 1.0);
        bc::PutBmpHeader(r, 7874, 7874);
        bytes += r.file().size();
    }
    f.encodeDraw = Seconds(t);
    if (bytes == 0) throw std::runtime_error("no picture");
    return f;
}

Figures RunZint(const Workload& w, const fs::path& dir) {
    Figures f;
    const size_t n = w.codes.size();
    const std::vector<std::string> files = FilesOf(dir, "Z", n);
    zint_symbol* s = NewZint(w);
    auto t = Clock::now();
    for (size_t i = 0; i < n; ++i) {
        ZBarcode_Clear(s);
        std::snprintf(s->outfile, sizeof s->outfile, "%s", files[i].c_str());
        const std::string& c = w.codes[i];
        if (ZBarcode_Encode_and_Print(s, reinterpret_cast<const unsigned char*>(c.data()),
                                      static_cast<int>(c.size()), 0) >= ZINT_ERROR)
            throw std::runtime_error(std::string("libzint refused ") + c + ": " + s->errtxt);
    }
    f.full = Seconds(t);

    t = Clock::now();
    for (size_t i = 0; i < n; ++i) {
        ZBarcode_Clear(s);
        const std::string& c = w.codes[i];
        ZBarcode_Encode(s, reinterpret_cast<const unsigned char*>(c.data()), static_cast<int>(c.size()));
    }
    f.encode = Seconds(t);
    t = Clock::now();
    for (size_t i = 0; i < n; ++i) {
        ZBarcode_Clear(s);
        const std::string& c = w.codes[i];
        ZBarcode_Encode(s, reinterpret_cast<const unsigned char*>(c.data()), static_cast<int>(c.size()));
        ZBarcode_Buffer(s, 0);
    }
    f.encodeDraw = Seconds(t);
    ZBarcode_Delete(s);
    return f;
}

constexpr int kRounds = 3;

// Every kSampleEvery-th file of both sides must read back as its input.
int CheckSample(const Workload& w, const fs::path& dir) {
    int bad = 0;
    for (size_t i = 0; i < w.codes.size(); i += kSampleEvery) {
        for (const char* side : {"O", "Z"}) {
            std::vector<std::string> got = DecodeZbar(ReadBmp(FileOf(dir, side, i), 20));
            const std::string want = Expected(w, w.codes[i]);
            if (got != std::vector<std::string>{want}) {
                std::fprintf(stderr, "!! %s, %s file %zu: read %s, expected %s\n", w.name,
                             side[0] == 'O' ? "library" : "libzint", i,
                             got.empty() ? "nothing" : got[0].c_str(), want.c_str());
                ++bad;
            }
        }
    }
    return bad;
}

}  // namespace

int main(int argc, char** argv) {
    int n = 10000;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--codes=", 8) == 0) n = std::max(1, std::atoi(argv[i] + 8));

    // The files go to a memory-backed folder where there is one, for both
    // sides alike: the figures are then the libraries' work rather than the
    // disk's write-back, which on a busy machine stalls whichever side is
    // writing at the time.
    std::error_code shm;
    const fs::path base = fs::is_directory("/dev/shm", shm) && ::access("/dev/shm", W_OK) == 0
                              ? fs::path("/dev/shm")
                              : fs::temp_directory_path();
    std::string pattern = (base / "orvi-barcode-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return 2;
    const fs::path dir = pattern;

    Workload workloads[] = {{"EAN-13", 10, BARCODE_EANX, 1.0f, EanCodes(n)},
                            {"Code 128, 12 characters", 1, BARCODE_CODE128, 0.3f, Code128Codes(n)}};
    int bad = 0;
    try {
        for (const Workload& w : workloads) {
            // Rounds with the sides in turn; the best figures of each count, so
            // that a pause of the machine (disk write-back, another process)
            // during one side's round does not decide the ratio.
            Figures ours, zint;
            for (int round = 0; round < kRounds; ++round) {
                Figures o = RunOurs(w, dir), z = RunZint(w, dir);
                ours = Quickest(ours, o);
                zint = Quickest(zint, z);
            }
            bad += CheckSample(w, dir);
            const double codes = n;
            auto drawRate = [&](const Figures& f) { return codes / std::max(f.encodeDraw - f.encode, 1e-9); };
            std::printf("%s, %d codes, 1-bit BMP 200 dpi, X = 2 dots, text on, files in %s\n", w.name, n,
                        dir.parent_path().c_str());
            std::printf(
                "  files:       library %9.0f codes/s   libzint %9.0f codes/s   ratio %.2f (target 2.00) "
                "%s\n",
                codes / ours.full, codes / zint.full, zint.full / ours.full,
                zint.full >= 2 * ours.full ? "met" : "MISSED");
            std::printf("  encode only: library %9.0f codes/s   libzint %9.0f codes/s\n", codes / ours.encode,
                        codes / zint.encode);
            std::printf("  draw only:   library %9.0f codes/s   libzint %9.0f codes/s\n", drawRate(ours),
                        drawRate(zint));
            std::fflush(stdout);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "!! %s\n", e.what());
        bad = 1;
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
    return bad ? 1 : 0;
}
