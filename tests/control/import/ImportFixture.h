// What the import tests share: a folder of their own, an items database at
// its current structure, and reading rows of a local file as text.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "control/data/LocalDbCreators.h"
#include "platform/forms/CurrentUi.h"
#include "platform/forms/ScriptedUi.h"
#include "platform/jet/Database.h"
#include "tests/platform/jet/TempFolder.h"

namespace orvi::test {

// An items database made by the system's own creator and upgrade.
inline std::string MakeItemsDb(const TempFolder& folder) {
    const std::string path = (folder / "zurivor.vdb").string();
    if (CreateItemsDB(path).empty() || UpgradeItemsDB(path).empty())
        throw std::runtime_error("items database");
    return path;
}

// The values of one column of a query over a local file, as text ("<null>" for Null).
inline std::vector<std::string> Column(const std::string& file, const std::string& sql) {
    jet::Database db = jet::Database::Open(file);
    jet::Recordset rs = db.OpenRecordset(sql);
    std::vector<std::string> out;
    for (; !rs.Eof(); rs.MoveNext()) {
        const Variant v = rs.Value(0);
        out.push_back(v.isNull() ? "<null>" : v.toString());
    }
    return out;
}

}  // namespace orvi::test
