// Database files read and changed straight through SQLite, past the layers
// under test, so that expected values come from the test's own SQL.
#pragma once

#include <sqlite3.h>

#include <stdexcept>
#include <string>

namespace orvi::test {

// Runs a query on a file opened read-only and hands each row to
// onRow(statement); throws when the file does not open or the query does
// not prepare.
template <class OnRow>
void ForEachSqlRow(const std::string& file, const std::string& sql, OnRow&& onRow) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + file);
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        const std::string text = sqlite3_errmsg(db);
        sqlite3_close(db);
        throw std::runtime_error(text + ": " + sql);
    }
    while (sqlite3_step(st) == SQLITE_ROW) onRow(st);
    sqlite3_finalize(st);
    sqlite3_close(db);
}

// A value of the current row as SQLite prints it; "<null>" for Null.
inline std::string SqlText(sqlite3_stmt* st, int column) {
    const auto* t = sqlite3_column_text(st, column);
    return t ? reinterpret_cast<const char*>(t) : "<null>";
}

// Runs statements on a file; throws with SQLite's message.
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

}  // namespace orvi::test
