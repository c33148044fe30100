// One statement of a local database, prepared once and run for many rows:
// what the item import writes with, row by row, at the speed of the engine.
// Values are bound as the local database layer binds them (Booleans as -1 and
// 0); the field rules of the tables (Text(n), Integer ranges) hold as for any
// other write.
#pragma once

#include <sqlite3.h>

#include <exception>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/jet/Database.h"
#include "platform/jet/Handles.h"
#include "platform/variant/Variant.h"

namespace orvi {

class LocalStatement {
public:
    LocalStatement(jet::Database& db, const std::string& sql);

    // Runs the statement with values bound to its parameters 1, 2, ...
    // Returns false when the row would duplicate a key (the engine's 3022)
    // and raises JetError for any other failure.
    bool Run(std::initializer_list<Variant> values) { return run(values.begin(), values.size()); }
    bool RunAll(const std::vector<Variant>& values) { return run(values.data(), values.size()); }

private:
    bool run(const Variant* values, size_t count);

    jet::Database& db_;
    jet::StatementHandle statement_;
};

// A transaction of a long read whose rows stay however the read ends: Commit
// ends it (and raises what the engine raises); a read that ends early by an
// error still keeps what it wrote, as a commit made when the guard goes.
class KeptTransaction {
public:
    explicit KeptTransaction(jet::Database& db) : db_(db) { db_.BeginTrans(); }
    ~KeptTransaction() {
        try {
            Commit();
        } catch (const std::exception&) {
            // The error that ended the read is the one reported.
        }
    }
    KeptTransaction(const KeptTransaction&) = delete;
    KeptTransaction& operator=(const KeptTransaction&) = delete;

    void Commit() {
        if (!open_ || !db_.IsOpen()) return;
        open_ = false;
        db_.CommitTrans();
    }

private:
    jet::Database& db_;
    bool open_ = true;
};

}  // namespace orvi
