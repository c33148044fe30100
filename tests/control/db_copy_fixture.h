// Database files for the tests of database copies: copies of the shipped main
// database told apart by their user_version, read and written with SQLite
// itself, and a connection that holds a database open with changes still in
// its write-ahead log.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>

namespace orvi::test {

inline std::filesystem::path shippedMainDatabase() {
    return std::filesystem::path(ORVI_BINARY_DIR) / "bin" / "orvilab.vdb";
}

inline void sqlExec(sqlite3* db, const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string text = error ? error : "?";
        sqlite3_free(error);
        throw std::runtime_error("fixture: " + text);
    }
}

// A copy of the shipped main database marked with the version.
inline void makeMainDatabase(const std::filesystem::path& path, int version) {
    std::filesystem::copy_file(shippedMainDatabase(), path,
                               std::filesystem::copy_options::overwrite_existing);
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlExec(db, "PRAGMA journal_mode = DELETE; PRAGMA user_version = " + std::to_string(version));
    sqlite3_close(db);
}

// A database of another shape: one table of its own.
inline void makeOtherDatabase(const std::filesystem::path& path) {
    std::filesystem::remove(path);
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlExec(db, "CREATE TABLE notes (line TEXT); INSERT INTO notes VALUES ('x')");
    sqlite3_close(db);
}

inline void makeRandomFile(const std::filesystem::path& path, size_t size, unsigned seed = 7) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xff);
    std::ofstream(path, std::ios::binary) << bytes;
}

// The user_version of a database as SQLite reads it (its log included); -1
// when it cannot be read as a database.
inline int userVersion(const std::filesystem::path& path) {
    sqlite3* db = nullptr;
    int version = -1;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            version = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return version;
}

inline int tableCount(const std::filesystem::path& path) {
    sqlite3* db = nullptr;
    int count = -1;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table'", -1, &st,
                               nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            count = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return count;
}

// A connection that keeps a database open in WAL mode; its changes stay in
// the log (no checkpoint) until it closes.
class HeldDatabase {
public:
    explicit HeldDatabase(const std::filesystem::path& path) {
        if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) throw std::runtime_error("fixture: open");
        sqlExec(db_, "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0");
    }
    ~HeldDatabase() { sqlite3_close(db_); }
    HeldDatabase(const HeldDatabase&) = delete;
    HeldDatabase& operator=(const HeldDatabase&) = delete;

    void setVersion(int version) { sqlExec(db_, "PRAGMA user_version = " + std::to_string(version)); }
    int version() const {
        sqlite3_stmt* st = nullptr;
        int v = -1;
        if (sqlite3_prepare_v2(db_, "PRAGMA user_version", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            v = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        return v;
    }

private:
    sqlite3* db_ = nullptr;
};

}  // namespace orvi::test
