// The creators of the local database files. Each takes full file paths and
// returns the path of the file it made, or an empty text after it showed the
// error (see LocalDbFiles.h).
#pragma once

#include <string>

namespace orvi {

// The temporary document database "vovurodo.tmp": five tables, links to the
// main and items databases (and to the delivery log when LogDBPath is not
// empty) and two saved queries.
std::string CreateTempDocDB(const std::string& MainDBPath, const std::string& ItemsDBPath,
                            const std::string& TempDBPath, const std::string& LogDBPath);

// The items database "zurivor.vdb" in its first generation: five tables and
// three saved queries.
std::string CreateItemsDB(const std::string& ItemsDBFile);

// Brings an items database to the current structure: adds what is missing,
// skips what exists. Empty result, with the message "Database not found",
// when there is no file; empty result as well when the file cannot be
// opened or an addition fails for another reason than already existing.
std::string UpgradeItemsDB(const std::string& ItemsDBFile);

// The temporary item-import database "orvlabti.tmp": five scratch tables,
// links to the items database and four add-or-update queries.
std::string CreateTempItemsDB(const std::string& TempItemsPath, const std::string& ItemsPath);

// The delivery log database "ziridov.vdb" with its one table.
std::string CreateLogDB(const std::string& LogPath);

}  // namespace orvi
