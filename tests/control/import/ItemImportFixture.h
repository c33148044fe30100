// What the item import tests share: a data folder of their own with the
// shipped main database, a fresh items database at the current structure
// and the two scratch databases; the demo company or a copy of it changed by
// a few statements; and rows of any file read straight through SQLite, so
// that expected values come from the test's own SQL.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "control/data/LocalDbCreators.h"
#include "control/data/LocalDbFiles.h"
#include "control/data/Shared.h"
#include "platform/forms/CurrentUi.h"
#include "platform/forms/ScriptedUi.h"
#include "tests/control/company_fixture.h"
#include "tests/platform/jet/TempFolder.h"
#include "tests/support/SqlFile.h"

namespace orvi::test {

using Rows = std::vector<std::vector<std::string>>;

// Every row of a query on a file, each value as text ("<null>" for Null;
// numbers as SQLite prints them).
inline Rows SqlRows(const std::string& file, const std::string& sql) {
    Rows rows;
    ForEachSqlRow(file, sql, [&](sqlite3_stmt* st) {
        std::vector<std::string> row;
        for (int i = 0; i < sqlite3_column_count(st); ++i) row.push_back(SqlText(st, i));
        rows.push_back(std::move(row));
    });
    return rows;
}

inline long SqlCount(const std::string& file, const std::string& sql) {
    return std::stol(SqlRows(file, "SELECT count(*) FROM (" + sql + ")").at(0).at(0));
}

// Every field of tItems, in the order of the expected rows below.
inline const char* kItemRow =
    "SELECT ItemKey, ItemName, Fname, ItemSort, Unit, BarCode, SuppCatNum, Copies, Price, Coin, SalPackUN, "
    "PurPackUN, IgnoreInDoc, Local, CardCode, Price2, Coin2, Price3, Coin3, SuppCode, SuppName, Filter, "
    "PurchaseUnit, Weight, Volume, LastUpdate, Version, PrintLabel FROM tItems ORDER BY ItemKey";

// tItems as the item rules make it from the company's items, for a fresh
// database: lists 1, 2 and 5, property 3 marking "N", copies from on-hand,
// the supplier; the fields the import never writes keep their defaults.
inline const char* kExpectedItems =
    "SELECT i.ItemCode, nullif(trim(i.ItemName), ''), nullif(trim(i.FrgnName), ''), i.ItmsGrpCod, "
    " nullif(trim(i.BuyUnitMsr), ''), nullif(trim(i.CodeBars), ''), nullif(trim(i.SuppCatNum), ''),"
    " min(max(CAST(round(i.OnHand) AS INTEGER), 0), 10000),"
    " CAST(coalesce(p1.Price, 0) AS REAL), coalesce(nullif(trim(p1.Currency), ''), '¦'),"
    " CAST(coalesce(i.SalPackUn, 1) AS REAL), CAST(coalesce(i.PurPackUn, 1) AS REAL),"
    " CASE i.QryGroup3 WHEN 'N' THEN -1 ELSE 0 END, nullif(trim(i.SWW), ''), nullif(trim(i.CardCode), ''),"
    " CAST(coalesce(p2.Price, 0) AS REAL), coalesce(nullif(trim(p2.Currency), ''), '¦'),"
    " CAST(coalesce(p5.Price, 0) AS REAL), coalesce(nullif(trim(p5.Currency), ''), '¦'),"
    " nullif(trim(i.CardCode), ''), nullif(trim(c.CardName), ''), NULL, NULL, NULL, NULL, NULL, NULL, 0"
    " FROM OITM i LEFT JOIN ITM1 p1 ON p1.ItemCode = i.ItemCode AND p1.PriceList = 1"
    " LEFT JOIN ITM1 p2 ON p2.ItemCode = i.ItemCode AND p2.PriceList = 2"
    " LEFT JOIN ITM1 p5 ON p5.ItemCode = i.ItemCode AND p5.PriceList = 5"
    " LEFT JOIN OCRD c ON c.CardCode = i.CardCode ORDER BY i.ItemCode";

class ItemImportTest : public ::testing::Test {
protected:
    ItemImportTest()
        : ui_([](const std::string& what) { ADD_FAILURE() << "unexpected dialog: " << what; }), scope_(ui_) {
        shared() = SharedState{};
        std::filesystem::copy_file(std::filesystem::path(ORVI_BINARY_DIR) / "bin" / "orvilab.vdb",
                                   path(MainDBFileName));
        freshDatabases();
    }
    ~ItemImportTest() override { shared() = SharedState{}; }

    std::string folder() const { return folder_.path().string(); }
    std::string path(std::string_view name) const { return LocalDbPath(folder(), name); }
    std::string items() const { return path(ItemsDBFileName); }
    std::string tempItems() const { return path(TempItemsDBFileName); }
    std::string tempDoc() const { return path(TempDocDBFileName); }

    // A new items database at the current structure, and the scratch databases over it.
    void freshDatabases() {
        EXPECT_FALSE(CreateItemsDB(items()).empty());
        EXPECT_FALSE(UpgradeItemsDB(items()).empty());
        scratch();
    }
    // The scratch databases made anew, as each import does.
    void scratch() {
        EXPECT_FALSE(CreateTempItemsDB(tempItems(), items()).empty());
        EXPECT_FALSE(CreateTempDocDB(path(MainDBFileName), items(), tempDoc(), "").empty());
    }

    static std::string demo() { return demoCompanyFile(); }
    static std::string demoConn() { return companyConnString(demoCompanyFile()); }
    // A copy of the demo company changed by the statements.
    std::string companyCopy(const std::string& changes, const std::string& name = "company.db") {
        const auto file = folder_ / name;
        std::filesystem::copy_file(demo(), file, std::filesystem::copy_options::overwrite_existing);
        if (!changes.empty()) SqlExec(file.string(), changes);
        return file.string();
    }

    TempFolder folder_;
    forms::ScriptedUi ui_;
    ScopedUi scope_;
};

}  // namespace orvi::test
