// Whole database files checked and copied through the engine rather than
// byte by byte: a copy holds what the file's write-ahead log holds, and a
// file that another connection has open is read and replaced under the
// engine's locks, so neither side sees half a file.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace orvi::jet {

// True when the file begins as a database file of the engine does.
bool HasDatabaseHeader(const std::filesystem::path& path);

// What keeps the file from serving as a database that holds the named tables
// (names compared without case): "" when nothing does; otherwise a short
// reason ("is not a database", "is damaged", "has no table tDocTypes"). The
// file is opened read-only and never changed.
std::string DatabaseFileProblem(const std::filesystem::path& path, const std::vector<std::string>& tables);

// Copies the database `from` into a new file `to` (no file may be at `to`),
// a file on its own with no log beside it.
// Raises JetError (with the file's name) when `from` cannot be read as a
// database or `to` cannot be written; a failed copy leaves no file at `to`.
void CopyDatabaseToNewFile(const std::filesystem::path& from, const std::filesystem::path& to);

// Replaces the content of the existing database `to` by that of `from` in one
// write transaction of the engine: connections that have `to` open go on
// with the new content, and a failure leaves `to` as it was. Waits a moment
// for a connection that is writing to `to`; raises JetError 3045 ("in use")
// when it does not finish, or the engine's error.
void ReplaceDatabaseContent(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace orvi::jet
