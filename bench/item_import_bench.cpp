// The item import of 100,000 items (the demo company scaled up, cached in
// the build folder) into an empty items database, against the raw baseline:
// the same item query read through ODBC and its rows inserted by prepared
// SQLite statements in one transaction, two rounds in turn, the quicker of
// each side counting. Prints the ratio (target at most 2),
// then times the re-import and each later stage apart while the time budget
// lasts. Counts and a sample row are checked; a wrong result fails the run.
//
// ORVI_BENCH_ITEMS sets the number of items, ORVI_BENCH_BUDGET the seconds
// (24 unless set) within which the later stages must end, or are left out.
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench/item_company.h"
#include "control/data/ConnString.h"
#include "control/data/LocalDbCreators.h"
#include "control/import/CompanyColumns.h"
#include "control/import/ImportItemsFromSBO.h"
#include "control/import/ItemTableReaders.h"
#include "control/import/MergeImportedTables.h"
#include "platform/forms/CurrentUi.h"
#include "platform/forms/ScriptedUi.h"
#include "platform/jet/Values.h"

namespace {

namespace fs = std::filesystem;
using namespace orvi;
using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

int envInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

std::string scalar(const std::string& file, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    std::string out = "<error>";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK) {
        out = "<none>";
        if (sqlite3_step(st) == SQLITE_ROW) {
            out.clear();
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                const auto* t = sqlite3_column_text(st, i);
                out += (i ? "|" : "") + std::string(t ? reinterpret_cast<const char*>(t) : "<null>");
            }
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

std::string freshItemsDb(const fs::path& folder, const std::string& name) {
    const std::string path = (folder / name).string();
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) fs::remove(path + suffix);
    if (CreateItemsDB(path).empty() || UpgradeItemsDB(path).empty())
        throw std::runtime_error("items database");
    return path;
}

// The baseline: the import's own item query, every column written as read.
void rawImport(const ItemImportOptions& o, const std::string& connString, const std::string& itemsPath) {
    ado::Connection connection = OpenCompanyConnection(connString, 60);
    ado::Recordset rs = connection.openRecordset(BuildItemImportQueries(o, connection).items);
    const char* itemColumns[] = {"ItemCode",   "ItemName",      "FrgnName", "ItmsGrpCod", "BuyUnitMsr",
                                 "CodeBars",   "SuppCatNum",    "Copies",   "ItemPrice",  "ItemCurrency",
                                 "SalPackUN",  "PurPackUN",     "CardCode", "ItemPrice2", "ItemCurrency2",
                                 "ItemPrice3", "ItemCurrency3", "SuppCode", "SuppName"};
    std::vector<int> cols;
    for (const char* c : itemColumns) cols.push_back(ColumnOf(rs, c));
    const int prm1 = ColumnOf(rs, "PRM01"), prm2 = ColumnOf(rs, "PRM02");

    sqlite3* db = nullptr;
    sqlite3_open(itemsPath.c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; BEGIN", nullptr, nullptr,
                 nullptr);
    sqlite3_stmt* items = nullptr;
    sqlite3_stmt* prms = nullptr;
    sqlite3_prepare_v2(
        db,
        "INSERT INTO tItems (ItemKey, ItemName, Fname, ItemSort, Unit, BarCode, SuppCatNum, Copies, "
        "Price, Coin, SalPackUN, PurPackUN, CardCode, Price2, Coin2, Price3, Coin3, SuppCode, "
        "SuppName) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, "
        "?17, ?18, ?19)",
        -1, &items, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO tItemPrms (ItemKey, PRM01, PRM02) VALUES (?1, ?2, ?3)", -1, &prms,
                       nullptr);
    for (; !rs.eof(); rs.moveNext()) {
        for (size_t i = 0; i < cols.size(); ++i)
            jet::BindVariant(items, static_cast<int>(i + 1), rs.field(cols[i]));
        if (sqlite3_step(items) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
        sqlite3_reset(items);
        jet::BindVariant(prms, 1, rs.field(cols[0]));
        jet::BindVariant(prms, 2, rs.field(prm1));
        jet::BindVariant(prms, 3, rs.field(prm2));
        if (sqlite3_step(prms) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
        sqlite3_reset(prms);
    }
    sqlite3_finalize(items);
    sqlite3_finalize(prms);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

bool check(bool ok, const std::string& what) {
    if (!ok) std::printf("!! wrong result: %s\n", what.c_str());
    return ok;
}

// The two counts must agree; both are printed when they do not.
bool checkCount(const std::string& got, const std::string& expected, const std::string& what) {
    return check(got == expected, what + " (" + got + " rows, expected " + expected + ")");
}

}  // namespace

int main() {
    const auto start = Clock::now();
    const int n = envInt("ORVI_BENCH_ITEMS", 100000);
    const double budget = envInt("ORVI_BENCH_BUDGET", 24);
    forms::ScriptedUi ui;  // a database that cannot be made stops the run instead of waiting for a click
    ScopedUi scope(ui);

    const fs::path bin = fs::path(ORVI_BINARY_DIR) / "bin";
    auto t = Clock::now();
    const std::string company =
        bench::ScaledItemCompany(bin / "democompany.db", fs::path(ORVI_BINARY_DIR) / "bench-cache", n);
    std::printf("company of %d items ready in %.2f s\n", n, seconds(t));
    Variant password(std::string{});
    std::string database = "SBODemo";
    int16_t kind = 2;
    const std::string conn = BuildConnString(company, "manager", password, database, kind);

    const fs::path folder = fs::temp_directory_path() / ("orvi-item-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    bool ok = true;
    try {
        ItemImportOptions o;
        o.priceList = 1;
        o.price2 = 2;
        o.price3 = 3;
        o.readSupplier = true;
        o.readFrozen = true;
        o.copiesSource = CopiesSource::OnHand;
        o.userFields = {{"U_Color", "PRM01"}, {"U_Size", "PRM02"}};

        // Two rounds with the sides in turn, each into a fresh database; the
        // quicker round of each side counts, so that a pause of the machine
        // during one side's run does not decide the ratio.
        std::string items;
        SilentProgress progress;
        double rawSeconds = 0, importSeconds = 0;
        for (int round = 0; round < 2; ++round) {
            const std::string raw = freshItemsDb(folder, "raw.vdb");
            t = Clock::now();
            rawImport(o, conn, raw);
            const double r = seconds(t);
            rawSeconds = round == 0 ? r : std::min(rawSeconds, r);

            items = freshItemsDb(folder, "zurivor.vdb");
            t = Clock::now();
            ImportItemsFromSBO(o, conn, items, progress);
            const double i = seconds(t);
            importSeconds = round == 0 ? i : std::min(importSeconds, i);
        }
        const double ratio = importSeconds / rawSeconds;
        std::printf(
            "item import        %8.3f s\nraw baseline       %8.3f s\nratio %.2f (target at most 2)%s\n",
            importSeconds, rawSeconds, ratio, ratio <= 2 ? "" : "  -- target missed");
        std::fflush(stdout);

        const std::string count = std::to_string(n);
        ok &= check(scalar(items, "SELECT count(*) FROM tItems") == count, "tItems count");
        ok &= check(scalar(items, "SELECT count(*) FROM tItemPrms") == count, "tItemPrms count");
        const std::string sample = n >= 50000 ? "B050000" : "A00150";
        ok &= check(scalar(items,
                           "SELECT i.ItemName, i.Price, i.Price3, p.PRM01 FROM tItems i JOIN tItemPrms p ON "
                           "p.ItemKey = i.ItemKey WHERE i.ItemKey = '" +
                               sample + "'") ==
                        scalar(company,
                               "SELECT o.ItemName, CAST(p1.Price AS REAL), CAST(p3.Price AS REAL), "
                               "o.U_Color FROM OITM o JOIN ITM1 p1 ON p1.ItemCode = o.ItemCode AND "
                               "p1.PriceList = 1 JOIN ITM1 p3 ON p3.ItemCode = o.ItemCode AND "
                               "p3.PriceList = 3 WHERE o.ItemCode = '" +
                                   sample + "'"),
                    "sample row " + sample);

        t = Clock::now();
        ImportItemsFromSBO(o, conn, items, progress);
        std::printf("re-import          %8.3f s\n", seconds(t));
        ok &=
            check(scalar(items, "SELECT count(*) FROM tItems") == count, "tItems count after the re-import");
        std::fflush(stdout);

        const std::string tempItems = (folder / "orvlabti.tmp").string();
        if (CreateTempItemsDB(tempItems, items).empty()) throw std::runtime_error("item-import database");
        // Each stage with its expected time as a share of the item import's
        // (by the rows it reads); one that would end past the budget is left out.
        struct Stage {
            const char* name;
            double share;
            std::function<void()> run;
            bool ran = false;
        } stages[] = {
            {"alternate keys", 0.1, [&] { ReadSBOAlterKeys("", "", conn, tempItems, progress); }},
            {"special prices", 0.1, [&] { ReadSBOAlterPrices("", "", conn, tempItems, progress); }},
            {"product trees", 0.1, [&] { ImportItemTrees("", "", conn, tempItems, progress); }},
            {"price lists", 1.2, [&] { ImportPriceLists("", "", conn, tempItems, progress); }},
            {"merge", 0.5, [&] { MergeImportedTables(tempItems, 6); }},
        };
        for (Stage& s : stages) {
            if (seconds(start) + s.share * importSeconds > budget) {
                std::printf("%-18s left out (time budget of %.0f s)\n", s.name, budget);
                continue;
            }
            t = Clock::now();
            s.run();
            s.ran = true;
            std::printf("%-18s %8.3f s\n", s.name, seconds(t));
            std::fflush(stdout);
        }
        // Components without a child code are not imported.
        if (stages[4].ran) {
            ok &= check(
                scalar(items, "SELECT count(*) FROM tAlterKeys") ==
                    scalar(company, "SELECT count(*) FROM (SELECT DISTINCT CardCode, ItemCode FROM OSCN)"),
                "alternate keys");
            if (stages[3].ran)
                ok &= check(scalar(items, "SELECT count(*) FROM tPriceList") ==
                                scalar(company, "SELECT count(*) FROM ITM1 WHERE PriceList <> 0"),
                            "price lists");
            ok &= checkCount(scalar(items, "SELECT count(*) FROM tItemTree"),
                            scalar(company,
                                   "SELECT count(*) FROM ITT1 JOIN OITT ON OITT.Code = ITT1.Father WHERE "
                                   "OITT.TreeType <> 'T' AND trim(coalesce(ITT1.Code, '')) <> ''"),
                        "trees");
        }
    } catch (const std::exception& e) {
        std::printf("!! %s\n", e.what());
        ok = false;
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
    std::printf("total              %8.3f s\n", seconds(start));
    return ok ? 0 : 1;
}
