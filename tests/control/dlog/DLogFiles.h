// The files of the delivery log tests: a data folder of the test's own with
// the shipped main database, a fresh items database at the current
// structure, the packing log database and a temporary document database
// with the log linked.
#pragma once

#include <filesystem>
#include <string>

#include "control/data/LocalDbCreators.h"
#include "control/data/LocalDbFiles.h"
#include "tests/platform/jet/TempFolder.h"

namespace orvi::test {

class DLogFiles {
protected:
    // Makes the files; called by the fixture once what must be in place
    // first (shared values, a scripted user) is.
    void MakeDLogFiles() {
        std::filesystem::copy_file(std::filesystem::path(ORVI_BINARY_DIR) / "bin" / "orvilab.vdb", mainDb);
        CreateItemsDB(items);
        UpgradeItemsDB(items);
        CreateLogDB(log);
        CreateTempDocDB(mainDb, items, temp, log);
    }

    TempFolder folder;
    std::string mainDb = LocalDbPath(folder.path().string(), MainDBFileName);
    std::string items = LocalDbPath(folder.path().string(), ItemsDBFileName);
    std::string temp = LocalDbPath(folder.path().string(), TempDocDBFileName);
    std::string log = (folder.path() / "ziridov.vdb").string();
};

}  // namespace orvi::test
