// A small local database for label output tests: one table whose rows stand
// in for the records of a label query, written by the test itself.
#pragma once

#include <filesystem>
#include <string>

#include "platform/jet/Database.h"
#include "tests/platform/jet/TempFolder.h"

namespace orvi::test {

class LabelRecords {
public:
    // columns: SQL column declarations, e.g. "ItemKey TEXT, Copies INTEGER".
    explicit LabelRecords(const std::string& columns) {
        db_ = jet::Database::Create(dir_.path() / "labels.vdb");
        db_.Execute("CREATE TABLE L (RecID INTEGER PRIMARY KEY, " + columns + ")");
    }
    // values: one row's SQL values in column order, e.g. "'A', 3".
    LabelRecords& Row(const std::string& values) {
        const std::string cols = columns();
        db_.Execute("INSERT INTO L (" + cols + ") VALUES (" + values + ")");
        return *this;
    }
    jet::Recordset Open(const std::string& sql = "SELECT * FROM L ORDER BY RecID") {
        return db_.OpenRecordset(sql);
    }
    jet::Database& Db() { return db_; }
    std::filesystem::path Path() const { return dir_.path() / "labels.vdb"; }

private:
    std::string columns() {
        std::string out;
        jet::Recordset rs = db_.OpenRecordset("SELECT * FROM L WHERE 0");
        for (int i = 1; i < rs.FieldCount(); ++i) out += (out.empty() ? "" : ", ") + rs.FieldName(i);
        return out;
    }
    TempFolder dir_;
    jet::Database db_;
};

}  // namespace orvi::test
