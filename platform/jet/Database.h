// A local database file: created or opened, tables built field by field,
// tables linked from other files, saved queries by name, statements run with
// or without fail-on-error, transactions, and record sets.
//
// Links are recorded in the file (table jet_links) and re-established on
// every open by attaching the source file; unqualified names then resolve
// across the attached files. Saved queries are kept as SQL text (table
// jet_queries); select queries become temporary views at each open, action
// queries run by name. Every connection registers the functions of
// VbFunctions.h and runs in WAL mode with synchronous=NORMAL.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/jet/JetError.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/Schema.h"

namespace orvi::jet {

namespace detail {
struct Session;
}

// Execute option: raise the error of a failing statement and keep none of its
// changes. Without it, rows that break a key or a field's rule are skipped
// silently, as the engine did.
constexpr int dbFailOnError = 128;

class Database {
public:
    Database();
    Database(Database&&) noexcept;
    Database& operator=(Database&&) noexcept;
    ~Database();

    // Creates a new empty file; 3204 when a file exists at the path, 3044
    // when its folder does not exist.
    static Database Create(const std::filesystem::path& path);
    // Opens an existing file (shared, read and write); 3024 when it is
    // missing, 3343 when it is not a database.
    static Database Open(const std::filesystem::path& path);

    bool IsOpen() const noexcept { return session_ != nullptr; }
    const std::filesystem::path& Path() const;
    void Close();

    // Schema. Names compare without regard to case.
    void CreateTable(const TableDef& table);                       // 3010 when it exists
    void AppendField(std::string_view table, const FieldDef& f);   // 3191 when it exists
    void CreateIndex(std::string_view table, const IndexDef& ix);  // 3284 when it exists
    // Links a table of another file under its own name: 3024 when the file is
    // missing, 3011 when it has no such table.
    void LinkTable(const std::filesystem::path& source, std::string_view table);
    void CreateQueryDef(std::string_view name, std::string_view sql);  // 3012 when the name is taken

    std::vector<std::string> TableNames() const;  // own tables, then linked ones
    std::optional<TableDef> TableDefOf(std::string_view table) const;
    std::optional<std::string> LinkSource(std::string_view table) const;
    std::vector<std::pair<std::string, std::string>> QueryDefs() const;  // name and SQL
    bool HasTable(std::string_view table) const;

    // Runs an action statement or a saved action query by name; returns the
    // number of rows it changed.
    long Execute(std::string_view sqlOrQuery, int options = 0);
    // A record set over a table, a saved query or an SQL text.
    Recordset OpenRecordset(std::string_view source);

    void BeginTrans();
    void CommitTrans();
    void Rollback();
    int TransactionDepth() const;

    sqlite3* handle() const;

private:
    explicit Database(std::shared_ptr<detail::Session> s);
    detail::Session& session() const;
    void refreshValueTriggers(std::string_view table);

    std::shared_ptr<detail::Session> session_;
};

// True while some connection, in this process or another, has the database
// file open: the engine then refuses to leave WAL mode. A file that is not a
// database is not in use.
bool DatabaseInUse(const std::filesystem::path& path);

// A long operation's transaction: commits every `batch` rows and at Commit;
// rolls back what is uncommitted when it ends without Commit.
class BatchTransaction {
public:
    BatchTransaction(Database& db, long batch = 10000);
    ~BatchTransaction();
    BatchTransaction(const BatchTransaction&) = delete;
    BatchTransaction& operator=(const BatchTransaction&) = delete;

    void Row();  // one row done
    void Commit();

private:
    Database& db_;
    long batch_;
    long rows_ = 0;
    bool open_ = false;
};

}  // namespace orvi::jet
