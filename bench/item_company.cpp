/*
 * Builds and caches a larger copy of the demo company for a given item count, and returns its
 * path. A cached file that still fits is reused. Otherwise the demo is copied to a .part file and
 * grown by SQL statements in one transaction, which derive new items, price lists, customer codes,
 * special prices and trees from the demo rows. The file is renamed once it is complete. Two
 * helpers support this: one runs statements and throws on error, the other counts OITM rows and
 * gives -1 for an unreadable file.
 */
#include "bench/item_company.h"

#include <sqlite3.h>

#include <stdexcept>

namespace orvi::bench {

namespace {

// On failure, the SQLite message (or ? when there is none) is copied before it is freed, then
// thrown.
void exec(sqlite3* db, const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string text = error ? error : "?";
        sqlite3_free(error);
        throw std::runtime_error("item company: " + text);
    }
}

// Returns -1 when opening, preparing or stepping fails. The handle is closed in every case, since
// a failed open can still leave one.
long itemCount(const std::string& file) {
    sqlite3* db = nullptr;
    long n = -1;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM OITM", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            n = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return n;
}

}  // namespace

std::string ScaledItemCompany(const std::filesystem::path& demoFile, const std::filesystem::path& cacheDir,
                              int items) {
    namespace fs = std::filesystem;
    fs::create_directories(cacheDir);
    const fs::path file = cacheDir / ("itemcompany-" + std::to_string(items) + ".db");
    // Made again when missing, of another size, or older than the demo company.
    if (fs::exists(file) && itemCount(file.string()) == items &&
        fs::last_write_time(file) >= fs::last_write_time(demoFile))
        return file.string();

    // The .part file is renamed only after commit, so an interrupted build never passes the reuse
    // check under the final name.
    const fs::path part = file.string() + ".part";
    fs::copy_file(demoFile, part, fs::copy_options::overwrite_existing);
    sqlite3* db = nullptr;
    sqlite3_open(part.c_str(), &db);
    try {
        const long added = items - itemCount(part.string());
        // The trees below take the codes of the last thousand new items, so at least a thousand
        // new items must exist.
        if (added < 1000) throw std::runtime_error("item company: too few items asked for");
        const std::string n = std::to_string(added);
        // Journal and syncing are off for speed, since a failed build is deleted anyway.
        exec(db, "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; BEGIN");
        // New items copy the demo items' values round-robin under codes of their own.
        exec(
            db,
            "WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < " + n +
                ") "
                "INSERT INTO OITM (ItemCode, ItemName, FrgnName, ItmsGrpCod, FirmCode, CodeBars, SuppCatNum, "
                "CardCode, BuyUnitMsr, NumInBuy, PurPackMsr, PurPackUn, SalUnitMsr, NumInSale, SalPackMsr, "
                "SalPackUn, OnHand, FrozenFor, SWW, ManSerNum, QryGroup3, U_Color, U_Size) "
                "SELECT printf('B%06d', k.i), o.ItemName || ' ' || k.i, o.FrgnName || ' ' || k.i, "
                "o.ItmsGrpCod, "
                "o.FirmCode, CASE WHEN o.CodeBars IS NULL THEN NULL ELSE '2' || printf('%012d', k.i) END, "
                "printf('SUP-%07d', k.i), o.CardCode, o.BuyUnitMsr, o.NumInBuy, o.PurPackMsr, o.PurPackUn, "
                "o.SalUnitMsr, o.NumInSale, o.SalPackMsr, o.SalPackUn, (k.i * 13) % 200, o.FrozenFor, o.SWW, "
                "o.ManSerNum, o.QryGroup3, o.U_Color, o.U_Size "
                "FROM k JOIN OITM o ON o.ItemCode = printf('A%05d', (k.i - 1) % 300 + 1)");
        // Prices follow the item number. For B000002, (2*37)%900+100 = 174 gives 17.4, and list 1
        // adds a tenth, giving 19.14.
        exec(db,
             "WITH RECURSIVE l(p) AS (SELECT 1 UNION ALL SELECT p + 1 FROM l WHERE p < 6) "
             "INSERT INTO ITM1 (ItemCode, PriceList, Price, Currency) "
             "SELECT i.ItemCode, l.p, round(((CAST(substr(i.ItemCode, 2) AS INT) * 37) % 900 + 100) / 10.0 * "
             "(1 + l.p / 10.0), 2), CASE l.p WHEN 4 THEN 'USD' WHEN 5 THEN 'EUR' ELSE 'ILS' END "
             "FROM OITM i, l WHERE i.ItemCode LIKE 'B%'");
        // Twenty customers with alternate codes and special prices for a
        // thousand items each; a thousand kits of three components.
        exec(db,
             "WITH RECURSIVE c(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM c WHERE j < 20), "
             "k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < 1000) "
             "INSERT OR IGNORE INTO OSCN (ItemCode, CardCode, Substitute) "
             "SELECT printf('B%06d', 1 + (c.j * 7919 + k.i * 97) % " +
                 n +
                 "), printf('C%04d', c.j), "
                 "printf('X%02d-%06d', c.j, k.i) FROM c, k");
        // With added = 100000, customer 1 and i = 1 hash to item B004761 at price 10.9. INSERT OR
        // IGNORE skips any row that would break a constraint.
        exec(db,
             "WITH RECURSIVE c(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM c WHERE j < 20), "
             "k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < 1000) "
             "INSERT OR IGNORE INTO OSPP (ItemCode, CardCode, Price, Currency, Discount, ListNum) "
             "SELECT printf('B%06d', 1 + (c.j * 104729 + k.i * 31) % " +
                 n +
                 "), printf('C%04d', c.j), "
                 "(k.i % 90) + 9.9, 'ILS', 10, 1 FROM c, k");
        // Codes count down from B(added), so the trees belong to the newest thousand items. Every
        // fourth tree is type T.
        exec(db,
             "WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < 1000) "
             "INSERT INTO OITT (Code, TreeType, Qauntity, PriceList, ToWH) "
             "SELECT printf('B%06d', " +
                 n + " - k.i + 1), CASE k.i % 4 WHEN 0 THEN 'T' ELSE 'S' END, 1, 1, '01' FROM k");
        // Father B099000 gives 297000 % 5000 = 2000, so its children are B002001 to B002003 with
        // quantities 1 to 3. The demo's own trees do not match LIKE 'B%'.
        exec(db,
             "WITH RECURSIVE c(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM c WHERE x < 2) "
             "INSERT INTO ITT1 (Father, ChildNum, Code, Quantity, Warehouse, Price, Currency) "
             "SELECT t.Code, c.x, printf('B%06d', 1 + (CAST(substr(t.Code, 2) AS INT) * 3 + c.x) % 5000), "
             "1 + c.x, "
             "'01', 5, 'ILS' FROM OITT t, c WHERE t.Code LIKE 'B%'");
        exec(db, "COMMIT");
    } catch (...) {
        // Closes the handle before deleting the partial file, then rethrows.
        sqlite3_close(db);
        fs::remove(part);
        throw;
    }
    sqlite3_close(db);
    fs::rename(part, file);
    return file.string();
}

}  // namespace orvi::bench
