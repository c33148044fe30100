// The bound grid over 100,000 tItems rows against raw SQLite in the same run
// over the same file: opening the list to its first screen (the grid's
// Refresh and the cells in view, against a raw count plus the first page by
// LIMIT/OFFSET), and jumping to the middle and to the end (the cells of a
// screen there, against a LIMIT/OFFSET page at each place). Both sides read
// the same cells and must see the same texts. Prints the two ratios; the
// targets are at most 3 for opening and 1.5 for the jumps.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/GridControl.h"
#include "platform/jet/Database.h"

namespace {

namespace fs = std::filesystem;
using namespace orvi;

constexpr int kRows = 100000;
constexpr int kScreen = 30;  // rows of one screen
constexpr const char* kSource =
    "SELECT ItemKey, PrintLabel, Copies, ItemName, Price FROM tItems ORDER BY ItemKey";

class Fixture {
public:
    Fixture() {
        clear();
        jet::Database db = jet::Database::Create(path_);
        db.CreateTable({"tItems",
                        {jet::FieldDef::Text("ItemKey", 20), jet::FieldDef::Boolean("PrintLabel"),
                         jet::FieldDef::Integer("Copies"), jet::FieldDef::Text("ItemName", 100),
                         jet::FieldDef::Double("Price")},
                        {{"PrimaryKey", {"ItemKey"}, true, true}}});
        db.Execute(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
            "INSERT INTO tItems SELECT printf('K%06d', i), CASE WHEN i % 9 = 0 THEN -1 ELSE 0 END, "
            "i % 5, 'Item name ' || i, i / 100.0 FROM n",
            jet::dbFailOnError);
        db.Close();
    }
    ~Fixture() { clear(); }
    const fs::path& path() const { return path_; }

private:
    void clear() {
        std::error_code ec;
        for (const char* s : {"", "-wal", "-shm"}) fs::remove(path_.string() + s, ec);
    }
    fs::path path_ = fs::temp_directory_path() / ("orvi-bench-grid-" + std::to_string(::getpid()) + ".vdb");
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

// The grid of the list, bound and shown offscreen.
struct GridUnderTest {
    GridUnderTest() {
        data.SetDatabaseName(fixture().path().string());
        data.SetRecordSource(kSource);
        data.SetBaseTable("tItems", {"ItemKey"});
        grid.SetDataSource(&data);
        grid.resize(800, 600);
        grid.show();
    }
    forms::DataControl data;
    forms::Grid grid;
};

// The texts of a screen of the grid from the row on (grid rows, from 1).
std::string gridScreen(forms::Grid& g, int first) {
    std::string out;
    for (int r = first; r < first + kScreen && r < g.Rows(); ++r)
        for (int c = 1; c <= 5; ++c) out += g.TextMatrix(r, c) + "|";
    return out;
}

// The same screen read raw: a LIMIT/OFFSET page, values as the grid shows them.
std::string rawScreen(sqlite3* h, int offset) {
    sqlite3_stmt* st = nullptr;
    const std::string sql =
        std::string(kSource) + " LIMIT " + std::to_string(kScreen) + " OFFSET " + std::to_string(offset);
    sqlite3_prepare_v2(h, sql.c_str(), -1, &st, nullptr);
    std::string out;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < 5; ++c) {
            if (c == 1) {
                out += sqlite3_column_int(st, c) != 0 ? "-1|" : "0|";
            } else if (c == 4) {
                out += Variant(sqlite3_column_double(st, c)).toString() + "|";
            } else {
                out += reinterpret_cast<const char*>(sqlite3_column_text(st, c));
                out += "|";
            }
        }
    }
    sqlite3_finalize(st);
    return out;
}

long rawCount(sqlite3* h) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, (std::string("SELECT count(*) FROM (") + kSource + ")").c_str(), -1, &st, nullptr);
    sqlite3_step(st);
    const long n = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return n;
}

std::string gridFirst, rawFirst, gridJumps, rawJumps;

void BM_GridOpen(benchmark::State& state) {
    GridUnderTest t;
    for (auto _ : state) {
        t.data.Refresh();
        gridFirst = gridScreen(t.grid, 1);
    }
    if (t.grid.Rows() != kRows + 1) state.SkipWithError("the grid lists another number of rows");
}

void BM_RawOpen(benchmark::State& state) {
    jet::Database db = jet::Database::Open(fixture().path());
    long n = 0;
    for (auto _ : state) {
        n = rawCount(db.handle());
        rawFirst = rawScreen(db.handle(), 0);
    }
    if (n != kRows) state.SkipWithError("another number of rows");
}

void BM_GridJumps(benchmark::State& state) {
    GridUnderTest t;
    for (auto _ : state) {
        state.PauseTiming();
        t.data.Refresh();  // nothing of the middle or the end is held
        gridScreen(t.grid, 1);
        state.ResumeTiming();
        t.grid.ShowCell(kRows / 2, 1);
        gridJumps = gridScreen(t.grid, kRows / 2);
        t.grid.ShowCell(kRows, 1);
        gridJumps += gridScreen(t.grid, kRows - kScreen + 1);
    }
}

void BM_RawJumps(benchmark::State& state) {
    jet::Database db = jet::Database::Open(fixture().path());
    for (auto _ : state) {
        rawJumps = rawScreen(db.handle(), kRows / 2 - 1);
        rawJumps += rawScreen(db.handle(), kRows - kScreen);
    }
}

// Few iterations each, so that the whole program runs within a few seconds.
BENCHMARK(BM_GridOpen)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_RawOpen)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_GridJumps)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_RawJumps)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    fixture();  // built before the clocks run
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (gridFirst != rawFirst || gridJumps != rawJumps) {
        std::printf("the grid's cells differ from the raw pages\n");
        return 1;
    }
    const double open =
        reporter.time("BM_RawOpen") > 0 ? reporter.time("BM_GridOpen") / reporter.time("BM_RawOpen") : 0;
    const double jumps =
        reporter.time("BM_RawJumps") > 0 ? reporter.time("BM_GridJumps") / reporter.time("BM_RawJumps") : 0;
    std::printf(
        "grid over %d rows vs raw count and LIMIT/OFFSET pages: open ratio %.2f (target 3.00) %s, "
        "jumps ratio %.2f (target 1.50) %s\n",
        kRows, open, open <= 3.0 ? "met" : "MISSED", jumps, jumps <= 1.5 ? "met" : "MISSED");
    return 0;
}
