// 200,000 rows added through a record set of the local database layer
// (AddNew, fields set by name, Update) against the same rows through one
// raw prepared SQLite insert, both in one transaction into the same table
// (with the layer's field rules), measured in the same run. Prints the
// ratio; the target is at most 1.5.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "RatioReporter.h"
#include "platform/jet/Database.h"

namespace {

namespace fs = std::filesystem;
using namespace orvi;
using namespace orvi::jet;

// Rows per repetition. Both benchmarks insert this many, and main prints the count beside the
// ratio.
constexpr int kRows = 200000;

// RecID is auto-numbered, and neither benchmark sets it. Every insert also maintains the two keys,
// one on RecID and one on HeadNumber with LineNum.
jet::TableDef linesTable() {
    return {"tLines",
            {FieldDef::AutoLong("RecID"), FieldDef::Long("HeadNumber"), FieldDef::Integer("LineNum"),
             FieldDef::Text("ItemKey", 20), FieldDef::Text("ItemName", 100), FieldDef::Double("Quantity"),
             FieldDef::Integer("Copies"), FieldDef::Boolean("Include"), FieldDef::Date("DocDate")},
            {{"PrimaryKey", {"RecID"}, true, true}, {"SecondKey", {"HeadNumber", "LineNum"}, false, false}}};
}

struct Row {
    int32_t head;
    int16_t line;
    std::string key, name;
    double qty;
    int16_t copies;
    bool include;
    double date;
};

Row rowFor(int i) {
    return {i / 10,
            static_cast<int16_t>(i % 10),
            "ITEM" + std::to_string(i % 5000),
            "Item name number " + std::to_string(i),
            1.5 * (i % 7),
            static_cast<int16_t>(i % 3 + 1),
            i % 2 == 0,
            45000.0 + i % 365};
}

// The rows both benchmarks insert, made before the clock runs.
std::vector<Row> allRows() {
    std::vector<Row> rows;
    rows.reserve(kRows);
    for (int i = 0; i < kRows; ++i) rows.push_back(rowFor(i));
    return rows;
}

// A fresh database file with the table, removed afterwards.
struct Scratch {
    // The process id in the name keeps concurrent runs from sharing a file.
    fs::path path = fs::temp_directory_path() / ("orvi-bench-" + std::to_string(::getpid()) + ".vdb");
    Database db;
    // Leftovers of an earlier run are removed first, so Create starts with no file present.
    Scratch() {
        clear();
        db = Database::Create(path);
        db.CreateTable(linesTable());
    }
    // The database is closed before its files are deleted.
    ~Scratch() {
        db.Close();
        clear();
    }
    void clear() {
        std::error_code ec;
        // The WAL side files are deleted with the main file. The error-code overload keeps an
        // absent file from throwing.
        for (const char* s : {"", "-wal", "-shm"}) fs::remove(path.string() + s, ec);
    }
};

void BM_LayerAddNew(benchmark::State& state) {
    for (auto _ : state) {
        // Building the database and the rows happens outside the timing, so only the inserts and
        // the commit are measured.
        state.PauseTiming();
        auto scratch = std::make_unique<Scratch>();
        Scratch& s = *scratch;
        const std::vector<Row> rows = allRows();
        state.ResumeTiming();
        // All rows go into one transaction, as in the raw benchmark, so both sides pay for a
        // single commit.
        s.db.BeginTrans();
        auto rs = s.db.OpenRecordset("tLines");
        for (const Row& r : rows) {
            rs.AddNew();
            rs.SetField("HeadNumber", r.head);
            rs.SetField("LineNum", r.line);
            rs.SetField("ItemKey", r.key);
            rs.SetField("ItemName", r.name);
            rs.SetField("Quantity", r.qty);
            rs.SetField("Copies", r.copies);
            rs.SetField("Include", r.include);
            rs.SetField("DocDate", Variant::date(r.date));
            rs.Update();
        }
        s.db.CommitTrans();
        state.PauseTiming();
        // The count is checked untimed. A short table marks the repetition as an error instead of
        // reporting a time.
        if (s.db.OpenRecordset("SELECT count(*) AS n FROM tLines").Field("n").toLong() != kRows) {
            state.SkipWithError("rows missing");
        }
        // Destroying the scratch closes and deletes the database, untimed, before the next
        // repetition.
        scratch.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_RawInsert(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto scratch = std::make_unique<Scratch>();
        Scratch& s = *scratch;
        const std::vector<Row> rows = allRows();
        state.ResumeTiming();
        // Uses the layer's own connection, so both benchmarks write the same table under the same
        // settings.
        sqlite3* db = s.db.handle();
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(
            db,
            "INSERT INTO tLines (HeadNumber, LineNum, ItemKey, ItemName, Quantity, Copies, Include, "
            "DocDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            -1, &st, nullptr);
        for (const Row& r : rows) {
            sqlite3_bind_int(st, 1, r.head);
            sqlite3_bind_int(st, 2, r.line);
            // SQLITE_TRANSIENT makes SQLite copy the text during the call.
            sqlite3_bind_text(st, 3, r.key.data(), static_cast<int>(r.key.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 4, r.name.data(), static_cast<int>(r.name.size()), SQLITE_TRANSIENT);
            sqlite3_bind_double(st, 5, r.qty);
            sqlite3_bind_int(st, 6, r.copies);
            sqlite3_bind_int(st, 7, r.include ? -1 : 0);
            // The raw side binds the date as a plain double, where the layer side wraps it in
            // Variant::date.
            sqlite3_bind_double(st, 8, r.date);
            // A failed step marks the run as an error, but the loop still goes on to the end.
            if (sqlite3_step(st) != SQLITE_DONE) state.SkipWithError("insert failed");
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        state.PauseTiming();
        scratch.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

// One iteration per repetition, because each pass builds a fresh database of kRows rows. Four
// repetitions give the reporter several times per benchmark.
BENCHMARK(BM_LayerAddNew)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(4);
BENCHMARK(BM_RawInsert)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(4);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Times are looked up by benchmark name. If either time is not positive, the ratio is not
    // printed.
    const double layer = reporter.time("BM_LayerAddNew");
    const double raw = reporter.time("BM_RawInsert");
    if (layer > 0 && raw > 0) {
        const double ratio = layer / raw;
        std::printf("layer AddNew/Update vs raw insert, %d rows: ratio %.2f (target 1.50) %s\n", kRows, ratio,
                    ratio <= 1.5 ? "met" : "MISSED");
    }
    // The exit status is 0 whether or not the target is met.
    return 0;
}
