// A search through a record set of the local database layer against the
// same search in raw SQLite, in the same run over the same file: 100,000
// rows, an index on the searched key, FindFirst on one key and a walk of its
// 1,000 matches by FindNext (the set opened inside the clock), against one
// prepared SELECT of the same rows stepped to the end. Both sides read every
// column of every match and must see the same rows in the same order.
// Prints the ratio; the target is at most 2.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "platform/jet/Database.h"

namespace {

namespace fs = std::filesystem;
using namespace orvi;
using namespace orvi::jet;

constexpr int kRows = 100000;
constexpr int kKeys = 100;  // each key on every 100th row: 1,000 matches
constexpr const char* kKey = "ITEM42";

// The file with its rows, built once before any clock runs and removed at
// the end.
class Fixture {
public:
    Fixture() {
        clear();
        db_ = Database::Create(path_);
        db_.CreateTable(
            {"tLines",
             {FieldDef::AutoLong("RecID"), FieldDef::Long("HeadNumber"), FieldDef::Integer("LineNum"),
              FieldDef::Text("ItemKey", 20), FieldDef::Text("ItemName", 100), FieldDef::Double("Quantity"),
              FieldDef::Boolean("Include"), FieldDef::Date("DocDate")},
             {{"PrimaryKey", {"RecID"}, true, true}, {"SecondKey", {"ItemKey"}, false, false}}});
        sqlite3* h = db_.handle();
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(
            h,
            "INSERT INTO tLines (HeadNumber, LineNum, ItemKey, ItemName, Quantity, Include, DocDate) "
            "VALUES (?, ?, ?, ?, ?, ?, ?)",
            -1, &st, nullptr);
        for (int i = 0; i < kRows; ++i) {
            const std::string key = "ITEM" + std::to_string(i % kKeys);
            const std::string name = "Item name number " + std::to_string(i);
            sqlite3_bind_int(st, 1, i / 10);
            sqlite3_bind_int(st, 2, i % 10);
            sqlite3_bind_text(st, 3, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 4, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
            sqlite3_bind_double(st, 5, 1.5 * (i % 7));
            sqlite3_bind_int(st, 6, i % 2 == 0 ? -1 : 0);
            sqlite3_bind_double(st, 7, 45000.0 + i % 365);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    }
    ~Fixture() {
        db_.Close();
        clear();
    }
    Database& db() { return db_; }

private:
    void clear() {
        std::error_code ec;
        for (const char* s : {"", "-wal", "-shm"}) fs::remove(path_.string() + s, ec);
    }
    fs::path path_ = fs::temp_directory_path() / ("orvi-bench-rs-" + std::to_string(::getpid()) + ".vdb");
    Database db_;
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

// The row ids the key has, in the order of the table: what both sides must
// give.
const std::vector<int32_t>& expectedIds() {
    static const std::vector<int32_t> ids = [] {
        std::vector<int32_t> v;
        for (int i = 0; i < kRows; ++i)
            if (i % kKeys == 42) v.push_back(i + 1);
        return v;
    }();
    return ids;
}

void BM_LayerFindWalk(benchmark::State& state) {
    Database& db = fixture().db();
    const std::string criteria = std::string("ItemKey = '") + kKey + "'";
    std::vector<int32_t> ids;
    ids.reserve(expectedIds().size());
    for (auto _ : state) {
        ids.clear();
        auto rs = db.OpenRecordset("tLines");
        const int fields = rs.FieldCount();
        double sum = 0;
        for (rs.FindFirst(criteria); !rs.NoMatch(); rs.FindNext(criteria)) {
            ids.push_back(rs.Value(0).toLong());
            for (int i = 1; i < fields; ++i) {
                const Variant v = rs.Value(i);
                if (v.type() != Variant::Type::String) sum += v.toDouble();
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    if (ids != expectedIds()) state.SkipWithError("the layer's matches differ from the table's");
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(expectedIds().size()));
}

void BM_RawSelectWalk(benchmark::State& state) {
    sqlite3* h = fixture().db().handle();
    std::vector<int32_t> ids;
    ids.reserve(expectedIds().size());
    for (auto _ : state) {
        ids.clear();
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, "SELECT * FROM tLines WHERE ItemKey = ?", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, kKey, -1, SQLITE_STATIC);
        const int fields = sqlite3_column_count(st);
        double sum = 0;
        std::string text;
        while (sqlite3_step(st) == SQLITE_ROW) {
            ids.push_back(sqlite3_column_int(st, 0));
            for (int i = 1; i < fields; ++i) {
                if (sqlite3_column_type(st, i) == SQLITE_TEXT)
                    text.assign(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                static_cast<size_t>(sqlite3_column_bytes(st, i)));
                else
                    sum += sqlite3_column_double(st, i);
            }
        }
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(text);
    }
    if (ids != expectedIds()) state.SkipWithError("raw matches differ from the table's");
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(expectedIds().size()));
}

BENCHMARK(BM_LayerFindWalk)->Unit(benchmark::kMicrosecond)->MinTime(0.5);
BENCHMARK(BM_RawSelectWalk)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    fixture();  // built before the clocks run
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double layer = reporter.time("BM_LayerFindWalk");
    const double raw = reporter.time("BM_RawSelectWalk");
    if (layer > 0 && raw > 0) {
        const double ratio = layer / raw;
        std::printf(
            "record set FindFirst + FindNext walk vs raw indexed SELECT, %zu of %d rows: ratio %.2f "
            "(target 2.00) %s\n",
            expectedIds().size(), kRows, ratio, ratio <= 2.0 ? "met" : "MISSED");
    }
    return 0;
}
