// The five local database files in the data folder and the way each one
// that the system creates is made: an old file at the path is deleted first,
// the new file is built and closed, and its path is returned; after an error
// the error's description is shown under language text 1 ("Error"), the
// partly built file is removed and the result is empty.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/jet/Database.h"

namespace orvi {

inline constexpr std::string_view MainDBFileName = "orvilab.vdb";
inline constexpr std::string_view ItemsDBFileName = "zurivor.vdb";
inline constexpr std::string_view LogDBFileName = "ziridov.vdb";
inline constexpr std::string_view TempDocDBFileName = "vovurodo.tmp";
inline constexpr std::string_view TempItemsDBFileName = "orvlabti.tmp";

// The tables a copy of the main or items database must hold to stand in for
// it (the items database's first generation); none for the other files.
std::vector<std::string> LocalDbRequiredTables(std::string_view fileName);

// The full path of a file in the data folder.
std::string LocalDbPath(const std::string& folder, std::string_view fileName);

// Deletes a normal file at the path, with the engine's companion files.
// Raises "file already in use" (3045) while any connection has it open;
// something that is not a normal file is left alone.
void DeleteOldDatabase(const std::filesystem::path& path);

// Deletes any old file, creates the database at the path and runs build on
// it; returns the path, or an empty text after the error was reported.
std::string CreateLocalDatabase(const std::string& path, const std::function<void(jet::Database&)>& build);

// Shows an error's description in the creators' error box.
void ReportDatabaseError(const std::exception& error);

}  // namespace orvi
