// Errors of the local database layer, numbered as the engine the system was
// written for numbered them, so that callers can test for a duplicate key
// (3022) or a field too small (3163) by number.
#pragma once

#include <sqlite3.h>

#include <string>

#include "platform/variant/Variant.h"

namespace orvi::jet {

namespace err {
constexpr int Overflow = 6;
constexpr int TypeMismatch = 13;
constexpr int InvalidUseOfNull = 94;
constexpr int TableExists = 3010;
constexpr int ObjectNotFound = 3011;
constexpr int ObjectExists = 3012;
constexpr int NoCurrentRecord = 3021;
constexpr int DuplicateKey = 3022;
constexpr int UpdateWithoutEdit = 3020;
constexpr int FileNotFound = 3024;
constexpr int ReadOnly = 3027;
constexpr int InvalidPath = 3044;
constexpr int FileInUse = 3045;
constexpr int CannotOpen = 3051;
constexpr int NullInKey = 3058;
constexpr int TooFewParameters = 3061;
constexpr int SyntaxError = 3075;
constexpr int UndefinedFunction = 3085;
constexpr int InputTableNotFound = 3078;
constexpr int TextAfterStatement = 3142;
constexpr int FieldTooSmall = 3163;
constexpr int FieldNotUpdatable = 3164;
constexpr int RecordDeleted = 3167;
constexpr int FieldExists = 3191;
constexpr int DatabaseExists = 3204;
constexpr int ItemNotFound = 3265;
constexpr int IndexExists = 3284;
constexpr int UnrecognizedFormat = 3343;
constexpr int ConversionError = 3421;
}  // namespace err

// Carries the engine's error number; what() is the error's description.
class JetError : public VbError {
public:
    using VbError::VbError;
};

// Raises the error that matches SQLite's last failure on the connection.
[[noreturn]] void ThrowSqlite(sqlite3* db, int rc, const std::string& context = {});
// The error that matches a failure of a statement, for callers that collect it.
JetError MapSqlite(sqlite3* db, int rc, const std::string& context = {});

// Text that a registered function puts into its SQLite error so that the
// number survives the trip through the engine.
std::string FunctionErrorText(int number, const std::string& what);

}  // namespace orvi::jet
