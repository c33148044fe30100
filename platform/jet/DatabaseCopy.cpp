/*
 * Checks and copies whole database files through SQLite's online backup rather than byte by byte.
 * Each public function opens its files with openFile, whose busy timeout matches the retry window
 * of backup, and backup then moves every page of one connection's main database into another's.
 * copyError turns a failed result into a JetError: a file that is not a database first, then a
 * file in use, then a general open failure carrying SQLite's own message. DatabaseFileProblem only
 * reads, and it returns its finding as text instead of throwing.
 */
#include "platform/jet/DatabaseCopy.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

#include "platform/jet/FileUri.h"
#include "platform/jet/Handles.h"
#include "platform/jet/JetError.h"

namespace orvi::jet {

namespace fs = std::filesystem;

namespace {

// How long a copy waits for another connection that holds the file locked.
constexpr auto kLockWait = std::chrono::seconds(3);

// The mode ("ro", "rw", "rwc") travels in the URI. The handle takes ownership before rc is
// checked, so a connection that SQLite hands back even on failure is closed when the throw
// unwinds.
ConnectionHandle openFile(const fs::path& path, const char* mode, int flags) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(FileUri(path, mode).c_str(), &raw, flags | SQLITE_OPEN_URI, nullptr);
    ConnectionHandle db(raw);
    if (rc != SQLITE_OK) throw JetError(err::CannotOpen, "Could not open '" + path.string() + "'.");
    // With extended codes on, results carry extra high bits, which is why the checks below mask
    // with 0xff.
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, static_cast<int>(std::chrono::milliseconds(kLockWait).count()));
    return db;
}

// Compares only the primary code, so an extended variant such as SQLITE_BUSY_SNAPSHOT still counts
// as busy.
bool busy(int rc) {
    return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
}

// The order matters: a file that is not a database wins over a lock, and only what neither
// explains falls back to the connection's message, or to rc's generic text when there is no
// connection.
JetError copyError(int rc, sqlite3* failing, const fs::path& from, const fs::path& to) {
    if ((rc & 0xff) == SQLITE_NOTADB)
        return JetError(err::UnrecognizedFormat, "Unrecognized database format '" + from.string() + "'.");
    if (busy(rc))
        return JetError(err::FileInUse, "Could not use '" + to.string() + "'; file already in use.");
    const std::string reason = failing ? sqlite3_errmsg(failing) : sqlite3_errstr(rc);
    return JetError(err::CannotOpen,
                    "Could not copy '" + from.string() + "' to '" + to.string() + "': " + reason);
}

// Copies every page of from's main database into to's in one step, trying
// again while either file is locked by another connection.
void backup(sqlite3* from, sqlite3* to, const fs::path& fromPath, const fs::path& toPath) {
    sqlite3_backup* b = sqlite3_backup_init(to, "main", from, "main");
    if (!b) throw copyError(sqlite3_extended_errcode(to), to, fromPath, toPath);
    const auto deadline = std::chrono::steady_clock::now() + kLockWait;
    int rc = SQLITE_OK;
    do {
        // A page count of -1 copies every remaining page in one step. On a lock the loop sleeps 20
        // ms and tries again until about 3 s have passed.
        rc = sqlite3_backup_step(b, -1);
        if (busy(rc)) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (busy(rc) && std::chrono::steady_clock::now() < deadline);
    // The backup object is released before any throw. The reported error comes from the last step,
    // not from finish.
    sqlite3_backup_finish(b);
    if (rc != SQLITE_DONE) {
        // The source's own error tells a file that is not a database.
        const int sourceError = sqlite3_extended_errcode(from);
        throw copyError((sourceError & 0xff) == SQLITE_NOTADB ? sourceError : rc, to, fromPath, toPath);
    }
}

}  // namespace

bool HasDatabaseHeader(const fs::path& path) {
    // The 15 characters plus the closing NUL make 16 bytes. A file shorter than that, such as an
    // empty one, reads fewer bytes and fails the gcount test.
    static constexpr char kHeader[] = "SQLite format 3";  // with its closing NUL: 16 bytes
    std::ifstream in(path, std::ios::binary);
    char head[sizeof kHeader] = {};
    in.read(head, sizeof head);
    return in.gcount() == sizeof head && std::equal(head, head + sizeof head, kHeader);
}

std::string DatabaseFileProblem(const fs::path& path, const std::vector<std::string>& tables) {
    std::error_code ec;
    // Covers missing paths and folders alike; the error_code keeps the filesystem call from
    // throwing.
    if (!fs::is_regular_file(path, ec)) return "is not a file";
    ConnectionHandle db;
    try {
        db = openFile(path, "ro", SQLITE_OPEN_READONLY);
    } catch (const JetError&) {
        return "cannot be opened";
    }
    sqlite3_stmt* raw = nullptr;
    // quick_check answers with one text row, "ok", when it finds nothing wrong. A file that is not
    // a database can fail here, at prepare or at step, rather than at open.
    int rc = sqlite3_prepare_v2(db.get(), "PRAGMA quick_check", -1, &raw, nullptr);
    StatementHandle check(raw);
    if (rc == SQLITE_OK) rc = sqlite3_step(raw);
    if ((rc & 0xff) == SQLITE_NOTADB) return "is not a database";
    if (busy(rc)) return "is in use by another program";
    if (rc != SQLITE_ROW) return "is damaged (" + std::string(sqlite3_errmsg(db.get())) + ")";
    const unsigned char* verdict = sqlite3_column_text(raw, 0);
    if (!verdict || std::string_view(reinterpret_cast<const char*>(verdict)) != "ok") return "is damaged";
    // Finalizes the check before the table lookups run on the same connection.
    check.reset();
    // Tables are tried in the given order and the first missing one is reported. An empty list
    // tests the file's soundness only.
    for (const std::string& table : tables) {
        raw = nullptr;
        sqlite3_prepare_v2(db.get(),
                           "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE",
                           -1, &raw, nullptr);
        StatementHandle find(raw);
        sqlite3_bind_text(raw, 1, table.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(raw) != SQLITE_ROW) return "has no table " + table;
    }
    return {};
}

void CopyDatabaseToNewFile(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    // symlink_status makes even a dangling link at `to` count as an existing file.
    if (fs::exists(fs::symlink_status(to, ec)))
        throw JetError(err::DatabaseExists, "Database already exists.");
    if (!fs::is_regular_file(from, ec))
        throw JetError(err::FileNotFound, "Could not find file '" + from.string() + "'.");
    // The source is opened before the try: if it fails, no target has been created yet, so there
    // is nothing to remove.
    ConnectionHandle source = openFile(from, "ro", SQLITE_OPEN_READONLY);
    try {
        // Declared inside the try, so the target connection is closed before the catch deletes its
        // files.
        ConnectionHandle target = openFile(to, "rwc", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        backup(source.get(), target.get(), from, to);
        // The copy is one file on its own: marked for the rollback journal,
        // so that reading it leaves no log beside it.
        sqlite3_exec(target.get(), "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
    } catch (...) {
        // Deletes the target together with any journal, WAL or shared-memory file SQLite created
        // beside it, then rethrows the original error.
        for (const char* suffix : {"", "-journal", "-wal", "-shm"}) fs::remove(to.string() + suffix, ec);
        throw;
    }
}

void ReplaceDatabaseContent(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    if (!fs::is_regular_file(from, ec))
        throw JetError(err::FileNotFound, "Could not find file '" + from.string() + "'.");
    if (!fs::is_regular_file(to, ec))
        throw JetError(err::FileNotFound, "Could not find file '" + to.string() + "'.");
    ConnectionHandle source = openFile(from, "ro", SQLITE_OPEN_READONLY);
    ConnectionHandle target = openFile(to, "rw", SQLITE_OPEN_READWRITE);
    // The backup runs as one write transaction on the target, so other connections see either the
    // old content or the new.
    backup(source.get(), target.get(), from, to);
}

}  // namespace orvi::jet
