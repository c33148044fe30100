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

namespace orvi::test {

using Rows = std::vector<std::vector<std::string>>;

// Every row of a query on a file, each value as text ("<null>" for Null;
// numbers as SQLite prints them).
inline Rows SqlRows(const std::string& file, const std::string& sql) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + file);
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        const std::string e = sqlite3_errmsg(db);
        sqlite3_close(db);
        throw std::runtime_error(e + ": " + sql);
    }
    Rows rows;
    while (sqlite3_step(st) == SQLITE_ROW) {
        std::vector<std::string> row;
        for (int i = 0; i < sqlite3_column_count(st); ++i) {
            const auto* t = sqlite3_column_text(st, i);
            row.push_back(sqlite3_column_type(st, i) == SQLITE_NULL ? "<null>" : reinterpret_cast<const char*>(t));
        }
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

inline long SqlCount(const std::string& file, const std::string& sql) {
    return std::stol(SqlRows(file, "SELECT count(*) FROM (" + sql + ")").at(0).at(0));
}

inline void SqlExec(const std::string& file, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    const std::string text = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    if (rc != SQLITE_OK) throw std::runtime_error(text + ": " + sql);
}

class ItemImportTest : public ::testing::Test {
protected:
    ItemImportTest() : ui_([](const std::string& what) { ADD_FAILURE() << "unexpected dialog: " << what; }), scope_(ui_) {
        shared() = SharedState{};
        std::filesystem::copy_file(std::filesystem::path(ORVI_BINARY_DIR) / "bin" / "orvilab.vdb", path(MainDBFileName));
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
