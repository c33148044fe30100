/*
 * Translates SQLite failures into JetError numbers. MapSqlite looks first for a number that a
 * registered function embedded in its message, then at extended constraint codes, then at the
 * message's wording, then at the primary code, and otherwise falls back to 3000 plus that code.
 * ThrowSqlite throws whatever MapSqlite returns. Prepare uses it too, and also refuses text that
 * holds a second statement.
 */
#include "platform/jet/JetError.h"

#include <cstdlib>
#include <string_view>

#include "platform/jet/Handles.h"

namespace orvi::jet {

namespace {

// FunctionErrorText(13, "Type mismatch") gives "vberror 13: Type mismatch", and MapSqlite turns it
// back into number 13 with the text "Type mismatch".
constexpr std::string_view kFunctionTag = "vberror ";

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// The quoted name after a prefix such as "no such table: ".
std::string after(std::string_view text, std::string_view prefix) {
    // Returns everything after the prefix up to the end of the message, or "" when the prefix is
    // absent.
    auto at = text.find(prefix);
    if (at == std::string_view::npos) return {};
    return std::string(text.substr(at + prefix.size()));
}

}  // namespace

std::string FunctionErrorText(int number, const std::string& what) {
    return std::string(kFunctionTag) + std::to_string(number) + ": " + what;
}

JetError MapSqlite(sqlite3* db, int rc, const std::string& context) {
    // Without a connection, the generic text of rc serves as the message and rc itself as the
    // extended code.
    const std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    const int extended = db ? sqlite3_extended_errcode(db) : rc;
    const std::string_view m = msg;

    // Checked first, so a function's number survives whatever else the message says.
    if (auto at = m.find(kFunctionTag); at != std::string_view::npos) {
        const char* start = msg.c_str() + at + kFunctionTag.size();
        char* end = nullptr;
        long number = std::strtol(start, &end, 10);
        // When no colon follows the number, the whole message is kept as the text.
        std::string text = (end && *end == ':') ? std::string(end + 2) : msg;
        return JetError(static_cast<int>(number), text);
    }
    // These tests need the extended code, which only the connection supplies; with a null db they
    // depend on rc already being extended.
    if (extended == SQLITE_CONSTRAINT_UNIQUE || extended == SQLITE_CONSTRAINT_PRIMARYKEY) {
        return JetError(err::DuplicateKey,
                        "The changes you requested to the table were not successful because they would "
                        "create duplicate values in the index, primary key, or relationship.");
    }
    if (extended == SQLITE_CONSTRAINT_CHECK) {
        // The constraint's name appears in the message, and the "jet_size_" and "jet_range_"
        // prefixes pick the error. Any other CHECK failure falls through to the tests below.
        if (contains(m, "jet_size_")) {
            return JetError(err::FieldTooSmall,
                            "The field is too small to accept the amount of data you attempted to add.");
        }
        if (contains(m, "jet_range_")) return JetError(err::Overflow, "Overflow");
    }
    if (extended == SQLITE_CONSTRAINT_NOTNULL) {
        return JetError(err::NullInKey, "Index or primary key cannot contain a Null value.");
    }
    if (contains(m, "no such table: ")) {
        std::string name = after(m, "no such table: ");
        // Drops a schema qualifier, so "no such table: main.tFoo" reports 'tFoo'.
        if (auto dot = name.find('.'); dot != std::string::npos) name = name.substr(dot + 1);
        return JetError(err::InputTableNotFound,
                        "The database engine cannot find the input table or query '" + name +
                            "'. Make sure it exists and that its name is "
                            "spelled correctly.");
    }
    if (contains(m, "no such column: ")) {
        return JetError(err::TooFewParameters,
                        "Too few parameters. Expected 1. (" + after(m, "no such column: ") + ")");
    }
    if (contains(m, "no such function: ")) {
        return JetError(err::UndefinedFunction,
                        "Undefined function '" + after(m, "no such function: ") + "' in expression.");
    }
    if (contains(m, "syntax error") || contains(m, "wrong number of arguments")) {
        return JetError(err::SyntaxError, "Syntax error in query expression. (" + msg + ")");
    }
    if (contains(m, "already exists")) {
        return JetError(err::ObjectExists, "Object already exists. (" + msg + ")");
    }
    if (contains(m, "duplicate column name")) {
        return JetError(err::FieldExists, "Cannot define field more than once.");
    }
    // Reached only when no earlier test matched. The context, usually the file's path, is named in
    // the message.
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return JetError(err::FileInUse, "Could not use '" + context + "'; file already in use.");
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return JetError(err::UnrecognizedFormat, "Unrecognized database format '" + context + "'.");
        case SQLITE_READONLY:
            return JetError(err::ReadOnly, "Cannot update. Database or object is read-only.");
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return JetError(err::CannotOpen,
                            "The database engine cannot open the file '" + context +
                                "'. It is already opened exclusively by another user, or you "
                                "need permission to view its data.");
        default:
            break;
    }
    // Fallback example: SQLITE_FULL (13) becomes error 3013 with SQLite's own message.
    return JetError(3000 + (rc & 0xff), msg);
}

void ThrowSqlite(sqlite3* db, int rc, const std::string& context) {
    throw MapSqlite(db, rc, context);
}

StatementHandle Prepare(sqlite3* db, std::string_view sql) {
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &raw, &tail);
    StatementHandle st(raw);
    if (rc != SQLITE_OK) ThrowSqlite(db, rc);
    // One statement only: what follows may be blanks, ";" or a comment, but
    // not a second statement, which would otherwise never run.
    const char* end = sql.data() + sql.size();
    if (tail && tail < end) {
        sqlite3_stmt* next = nullptr;
        // What remains after the first statement is prepared again. Blanks, semicolons or a
        // comment give SQLITE_OK with no statement; "SELECT 1; SELECT 2" yields a statement and so
        // raises 3142.
        rc = sqlite3_prepare_v2(db, tail, static_cast<int>(end - tail), &next, nullptr);
        // Owned so that a second statement prepared only for this test is finalized.
        StatementHandle second(next);
        if (rc != SQLITE_OK || next) {
            throw JetError(err::TextAfterStatement, "Characters found after end of SQL statement.");
        }
    }
    return st;
}

}  // namespace orvi::jet
