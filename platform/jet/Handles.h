// Owning wrappers of the SQLite connection and statement handles.
#pragma once

#include <sqlite3.h>

#include <memory>
#include <string_view>

namespace orvi::jet {

struct ConnectionCloser {
    void operator()(sqlite3* db) const noexcept { sqlite3_close_v2(db); }
};
using ConnectionHandle = std::unique_ptr<sqlite3, ConnectionCloser>;

struct StatementFinalizer {
    void operator()(sqlite3_stmt* st) const noexcept { sqlite3_finalize(st); }
};
using StatementHandle = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Prepares one statement; raises the mapped error when SQLite refuses it.
StatementHandle Prepare(sqlite3* db, std::string_view sql);

}  // namespace orvi::jet
