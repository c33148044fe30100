/*
 * Runs a statement prepared once on a local database, binding the values again on each call. A
 * duplicate key returns false; any other failure raises JetError.
 */
#include "control/import/LocalStatement.h"

#include "platform/jet/JetError.h"
#include "platform/jet/Values.h"

namespace orvi {

LocalStatement::LocalStatement(jet::Database& db, const std::string& sql)
    : db_(db), statement_(jet::Prepare(db.handle(), sql)) {}

bool LocalStatement::run(const Variant* values, size_t count) {
    sqlite3_stmt* st = statement_.get();
    // Reset before binding and after each outcome, so that every call starts from a fresh
    // statement.
    sqlite3_reset(st);
    for (size_t i = 0; i < count; ++i) jet::BindVariant(st, static_cast<int>(i + 1), values[i]);
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_DONE || rc == SQLITE_ROW) {
        sqlite3_reset(st);
        return true;
    }
    jet::JetError error = jet::MapSqlite(db_.handle(), rc, db_.Path().string());
    sqlite3_reset(st);
    if (error.number() == jet::err::DuplicateKey) return false;
    throw error;
}

}  // namespace orvi
