// The HTML label run against zint's command line in the same run: 10,000
// document-line labels (one EAN-13 cell, two text cells) whose codes repeat as
// the demo company's document lines repeat them, written as bitmaps and page,
// beside `zint --batch --filetype=BMP` writing the same 10,000 codes (2-pixel
// module, no text, as the label's barcode cell). Then the same with 10,000
// distinct codes. Each workload runs twice and each side's quicker run counts.
// Prints both times and their ratio (the target is below 1).
// The run fails when the files or images are not 10,000 each or a sample of
// bitmaps does not decode (zbarimg) to its code. Arguments: --labels=N.
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "control/data/Progress.h"
#include "control/output/LabelPage.h"
#include "control/output/TempFolder.h"
#include "platform/jet/Database.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace orvi;

double Seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

std::string Output(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[256];
        while (fgets(buf, sizeof buf, p)) out += buf;
        pclose(p);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

void Check(bool ok, const std::string& what) {
    if (!ok) throw std::runtime_error("check failed: " + what);
}

// The EAN-13 codes of the demo company's document lines, in line order, as
// many times over as it takes.
std::vector<std::string> DocumentLineCodes(size_t n) {
    const std::string demo = std::string(ORVI_BINARY_DIR) + "/bin/democompany.db";
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(demo.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open " + demo);
    std::string sql;
    for (const char* t : {"QUT1", "RDR1", "DLN1", "INV1", "RIN1", "RDN1", "POR1", "PDN1", "PCH1"})
        sql += std::string(sql.empty() ? "" : " UNION ALL ") + "SELECT i.CodeBars FROM " + t +
               " l JOIN OITM i ON i.ItemCode = l.ItemCode WHERE length(i.CodeBars) = 13";
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    std::vector<std::string> lines;
    while (sqlite3_step(st) == SQLITE_ROW)
        lines.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    sqlite3_close(db);
    if (lines.empty()) throw std::runtime_error("the demo company has no document lines with EAN-13 items");
    std::vector<std::string> codes;
    for (size_t i = 0; i < n; ++i) codes.push_back(lines[i % lines.size()]);
    return codes;
}

std::vector<std::string> DistinctCodes(size_t n) {
    std::vector<std::string> codes;
    for (size_t i = 0; i < n; ++i) {
        char twelve[16];
        std::snprintf(twelve, sizeof twelve, "729%09zu", 1000003 + i * 7919);
        int sum = 0;
        for (int k = 0; k < 12; ++k) sum += (twelve[k] - '0') * (k % 2 ? 3 : 1);
        codes.push_back(std::string(twelve) + static_cast<char>('0' + (10 - sum % 10) % 10));
    }
    return codes;
}

struct Timing {
    double ours = 0, zint = 0;
};

Timing Compare(const std::vector<std::string>& codes, const fs::path& work) {
    // The label query's records: one per label.
    const fs::path dbPath = work / "labels.vdb";
    fs::remove(dbPath);
    {
        jet::Database db = jet::Database::Create(dbPath);
        db.Execute(
            "CREATE TABLE L (RecID INTEGER PRIMARY KEY, ItemName TEXT, BarCode TEXT, Price REAL, "
            "CoinSign TEXT, Copies INTEGER)");
    }
    {
        sqlite3* raw = nullptr;
        sqlite3_open(dbPath.c_str(), &raw);
        sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* ins = nullptr;
        sqlite3_prepare_v2(
            raw, "INSERT INTO L (ItemName, BarCode, Price, CoinSign, Copies) VALUES (?, ?, ?, ?, 1)", -1,
            &ins, nullptr);
        for (size_t i = 0; i < codes.size(); ++i) {
            const std::string name = "פריט " + codes[i].substr(7);
            sqlite3_bind_text(ins, 1, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(ins, 2, codes[i].c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(ins, 3, 9.9 + static_cast<double>(i % 50));
            sqlite3_bind_text(ins, 4, "₪", -1, SQLITE_STATIC);
            sqlite3_step(ins);
            sqlite3_reset(ins);
        }
        sqlite3_finalize(ins);
        sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(raw);
    }

    LabelPageOptions o;
    LabelCell name;
    name.UseCell = true;
    name.FldID = 1;
    name.ColumnName = "ItemName";
    LabelCell bar = name;
    bar.FldID = 4;
    bar.ColumnName = "BarCode";
    bar.ViewType = 1;
    LabelCell price = name;
    price.FldID = 6;
    price.ColumnName = "Price";
    price.IsPrice = true;
    o.def.Cells[0] = name;
    o.def.Cells[1] = bar;
    o.def.Cells[2] = price;
    o.def.Bar.BarType = 6;
    o.def.Bar.CheckDigit = false;  // the codes carry their check digit

    Timing t;
    jet::Database db = jet::Database::Open(dbPath);
    SilentProgress progress;
    const auto a = Clock::now();
    const LabelPageResult r = MakeLabelPage(
        o, db, "SELECT * FROM L ORDER BY RecID", [] { return OpenVostBC(); }, progress);
    t.ours = Seconds(a, Clock::now());

    Check(r.rejected.empty(), "no code refused");
    size_t bitmaps = 0;
    for (const auto& e : fs::directory_iterator(r.page.parent_path()))
        bitmaps += e.path().extension() == ".BMP";
    Check(bitmaps == codes.size(), "one bitmap per label (" + std::to_string(bitmaps) + ")");
    std::ifstream in(r.page, std::ios::binary);
    const std::string page{std::istreambuf_iterator<char>(in), {}};
    size_t images = 0;
    for (size_t at = page.find("<img "); at != std::string::npos; at = page.find("<img ", at + 1)) ++images;
    Check(images == codes.size(), "one image per label (" + std::to_string(images) + ")");
    for (size_t i = 0; i < codes.size(); i += codes.size() / 5) {
        char file[32];
        std::snprintf(file, sizeof file, "B04%05zu.BMP", i + 1);
        const fs::path png = work / "sample.png";
        std::system(("convert " + (r.page.parent_path() / file).string() + " -bordercolor white -border 20 " +
                     png.string())
                        .c_str());
        Check(Output("zbarimg -q --raw " + png.string() + " 2>/dev/null") == codes[i],
              "sample " + std::string(file));
    }

    // zint writes the same codes, one file each.
    const fs::path zintDir = work / "zint";
    fs::remove_all(zintDir);
    fs::create_directories(zintDir);
    {
        std::ofstream list(work / "codes.txt");
        for (const std::string& c : codes) list << c << '\n';
    }
    const auto z = Clock::now();
    const int rc = std::system(("zint --batch -b 13 --filetype=BMP --notext --scale=1 --height=40 -o " +
                                (zintDir / "~~~~~.bmp").string() + " -i " + (work / "codes.txt").string() +
                                " >/dev/null")
                                   .c_str());
    t.zint = Seconds(z, Clock::now());
    Check(rc == 0, "zint ran");
    size_t zintFiles = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(zintDir)) ++zintFiles;
    Check(zintFiles == codes.size(), "zint wrote every code");
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    size_t labels = 10000;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--labels=", 9) == 0) labels = std::strtoul(argv[i] + 9, nullptr, 10);
    try {
        std::string pattern = (fs::temp_directory_path() / "orvi-label-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
        const fs::path work = pattern;
        setenv("TMPDIR", work.c_str(), 1);

        // Each workload twice; each side's quicker run counts, so that a
        // pause of the machine during one side's run does not decide the ratio.
        auto quicker = [&](const std::vector<std::string>& codes) {
            Timing best = Compare(codes, work);
            const Timing again = Compare(codes, work);
            return Timing{std::min(best.ours, again.ours), std::min(best.zint, again.zint)};
        };
        const Timing doc = quicker(DocumentLineCodes(labels));
        std::printf(
            "label run, %zu document-line labels: %.3f s; zint --batch: %.3f s; ratio %.2f (target below "
            "1)\n",
            labels, doc.ours, doc.zint, doc.ours / doc.zint);
        const Timing distinct = quicker(DistinctCodes(labels));
        std::printf("label run, %zu distinct codes:       %.3f s; zint --batch: %.3f s; ratio %.2f\n", labels,
                    distinct.ours, distinct.zint, distinct.ours / distinct.zint);
        fs::remove_all(work);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_label_page: %s\n", e.what());
        return 1;
    }
}
