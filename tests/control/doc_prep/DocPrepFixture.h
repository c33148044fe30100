// A data folder with the shipped main database, a fresh items database and a
// temporary document database open on them, which a test fills with the rows
// of its case.
#pragma once

#include <string>
#include <vector>

#include "control/data/LocalDbCreators.h"
#include "tests/control/localdb/LocalDbFixture.h"

namespace orvi::test {

class DocPrepTest : public LocalDbTest {
protected:
    void SetUp() override {
        LocalDbTest::SetUp();
        ASSERT_EQ(CreateItemsDB(path(ItemsDBFileName)), path(ItemsDBFileName));
        ASSERT_EQ(UpgradeItemsDB(path(ItemsDBFileName)), path(ItemsDBFileName));
        ASSERT_EQ(CreateTempDocDB(path(MainDBFileName), path(ItemsDBFileName), path(TempDocDBFileName), ""),
                  path(TempDocDBFileName));
        db = jet::Database::Open(path(TempDocDBFileName));
    }
    void TearDown() override {
        db.Close();
        LocalDbTest::TearDown();
    }

    void exec(const std::string& sql) { db.Execute(sql, jet::dbFailOnError); }

    // One column of every line, in the order of RecID, each as text ("Null" for Null).
    std::vector<std::string> column(const std::string& name) {
        std::vector<std::string> out;
        jet::Recordset rs = db.OpenRecordset("SELECT " + name + " AS v FROM tTempDocLines ORDER BY RecID");
        for (; !rs.Eof(); rs.MoveNext()) {
            const Variant v = rs.Field("v");
            out.push_back(v.isNull() ? "Null" : v.toString());
        }
        return out;
    }

    jet::Database db;
};

}  // namespace orvi::test
