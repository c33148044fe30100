/*
 * Locates local database files and recreates them. CreateLocalDatabase deletes any old file
 * through DeleteOldDatabase, creates the database, passes it to a build callback and closes it.
 * Every failure becomes a shown error and an empty result.
 */
#include "control/data/LocalDbFiles.h"

#include "control/data/ErrorReport.h"
#include "control/data/LangText.h"

namespace orvi {

namespace fs = std::filesystem;

std::string LocalDbPath(const std::string& folder, std::string_view fileName) {
    return (fs::path(folder) / fileName).string();
}

std::vector<std::string> LocalDbRequiredTables(std::string_view fileName) {
    if (fileName == MainDBFileName)
        return {"tDocTypes", "tWizFiles", "tWizFileRanges", "tCurrencies", "tWizDesc"};
    if (fileName == ItemsDBFileName)
        return {"tItems", "tAlterKeys", "tAlterPrices", "tAccountDef", "tPriceList"};
    return {};
}

namespace {

void removeFiles(const fs::path& path) {
    std::error_code ec;
    // The error code keeps a missing side file, or any failed removal, silent.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(path.string() + suffix, ec);
}

}  // namespace

void DeleteOldDatabase(const fs::path& path) {
    std::error_code ec;
    // A missing path, a directory or a symbolic link is left alone without error.
    if (!fs::is_regular_file(fs::symlink_status(path, ec))) return;
    if (jet::DatabaseInUse(path)) {
        throw jet::JetError(jet::err::FileInUse,
                            "Could not use '" + path.string() + "'; file already in use.");
    }
    if (!fs::remove(path, ec) || ec) {
        throw jet::JetError(jet::err::CannotOpen,
                            "Could not delete '" + path.string() + "': " + ec.message());
    }
    // The side files are removed only after the main file has gone, so a failed delete leaves them
    // beside it.
    removeFiles(path);
}

void ReportDatabaseError(const std::exception& error) {
    ReportError(LangText(1), error.what());
}

std::string CreateLocalDatabase(const std::string& path, const std::function<void(jet::Database&)>& build) {
    bool created = false;
    try {
        DeleteOldDatabase(path);
        jet::Database db = jet::Database::Create(path);
        // This is set only once Create succeeds, so a failure while deleting an old or in-use file
        // never removes that file.
        created = true;
        build(db);
        db.Close();
        return path;
    } catch (const std::exception& e) {
        ReportDatabaseError(e);
        // A half-built file must not pass for a good one later.
        if (created) removeFiles(path);
        return {};
    }
}

}  // namespace orvi
