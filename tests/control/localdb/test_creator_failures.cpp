// What the creators do when they cannot build their file: one error box
// titled with language text 1, an empty result, no crash and no half-built
// file left to pass for a good one.
#include <unistd.h>

#include <fstream>

#include "control/data/LocalDbCreators.h"
#include "tests/control/localdb/LocalDbFixture.h"

namespace orvi::test {
namespace {

namespace fs = std::filesystem;
using jet::Database;

class FailuresTest : public LocalDbTest {
protected:
    void expectOneBox() {
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, "Error");
        EXPECT_FALSE(boxes[0].text.empty());
        boxes.clear();
    }
    void makeItems() {
        ASSERT_EQ(CreateItemsDB(path(ItemsDBFileName)), path(ItemsDBFileName));
        ASSERT_EQ(UpgradeItemsDB(path(ItemsDBFileName)), path(ItemsDBFileName));
    }
};

TEST_F(FailuresTest, MissingOrBrokenSourceDatabases) {
    const auto temp = path(TempDocDBFileName);
    // Items database missing: linking fails.
    EXPECT_EQ(CreateTempDocDB(path(MainDBFileName), path(ItemsDBFileName), temp, ""), "");
    expectOneBox();
    EXPECT_FALSE(fs::exists(temp));
    EXPECT_EQ(CreateTempItemsDB(path(TempItemsDBFileName), path(ItemsDBFileName)), "");
    expectOneBox();
    EXPECT_FALSE(fs::exists(path(TempItemsDBFileName)));

    // Main database missing, then a main "database" that is not one.
    makeItems();
    fs::remove(path(MainDBFileName));
    EXPECT_EQ(CreateTempDocDB(path(MainDBFileName), path(ItemsDBFileName), temp, ""), "");
    expectOneBox();
    std::ofstream(path(MainDBFileName)) << "not a database at all, only text of some length";
    EXPECT_EQ(CreateTempDocDB(path(MainDBFileName), path(ItemsDBFileName), temp, ""), "");
    expectOneBox();
    EXPECT_FALSE(fs::exists(temp));
}

TEST_F(FailuresTest, ItemsDatabaseNeverUpgradedCannotBeLinked) {
    ASSERT_EQ(CreateItemsDB(path(ItemsDBFileName)), path(ItemsDBFileName));
    EXPECT_EQ(CreateTempDocDB(path(MainDBFileName), path(ItemsDBFileName), path(TempDocDBFileName), ""), "");
    expectOneBox();
}

TEST_F(FailuresTest, FolderNotWritable) {
    // A "folder" that is a file: nothing can be created in it.
    std::ofstream(folder / "plain") << "x";
    const std::string inFile = (folder / "plain" / "zurivor.vdb").string();
    EXPECT_EQ(CreateItemsDB(inFile), "");
    expectOneBox();
    EXPECT_EQ(CreateLogDB((folder / "missing" / "ziridov.vdb").string()), "");
    expectOneBox();
    if (::geteuid() != 0) {  // permissions do not hold back the superuser
        fs::create_directory(folder / "locked");
        fs::permissions(folder / "locked", fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_EQ(CreateLogDB((folder / "locked" / "ziridov.vdb").string()), "");
        expectOneBox();
        fs::permissions(folder / "locked", fs::perms::owner_all);
    }
}

TEST_F(FailuresTest, FileOpenElsewhereIsNotReplaced) {
    const auto log = path(LogDBFileName);
    ASSERT_EQ(CreateLogDB(log), log);
    {
        auto db = Database::Open(log);
        db.Execute("INSERT INTO tStockLog (WizFileID, Number) VALUES (1, 1)", jet::dbFailOnError);
        EXPECT_EQ(CreateLogDB(log), "");
        expectOneBox();
    }
    // The file in use kept its rows; once closed it can be replaced.
    EXPECT_EQ(Database::Open(log).OpenRecordset("tStockLog").RecordCount(), 1);
    EXPECT_EQ(CreateLogDB(log), log);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(FailuresTest, SomethingThatIsNotAFileAtThePath) {
    fs::create_directory(path(LogDBFileName));
    EXPECT_EQ(CreateLogDB(path(LogDBFileName)), "");
    expectOneBox();
    EXPECT_TRUE(fs::is_directory(path(LogDBFileName)));
}

TEST_F(FailuresTest, OldFileThatIsNotADatabaseIsReplaced) {
    std::ofstream(path(LogDBFileName)) << "left over";
    EXPECT_EQ(CreateLogDB(path(LogDBFileName)), path(LogDBFileName));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(FailuresTest, UpgradeReportsFailureInsteadOfSuccess) {
    // Missing file: the fixed English message and an empty result.
    EXPECT_EQ(UpgradeItemsDB(path(ItemsDBFileName)), "");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Error");
    EXPECT_EQ(boxes[0].text, "Database not found");
    boxes.clear();
    // A file that is not a database, and one without the items tables.
    std::ofstream(path(ItemsDBFileName)) << "not a database at all, only text of some length";
    EXPECT_EQ(UpgradeItemsDB(path(ItemsDBFileName)), "");
    fs::remove(path(ItemsDBFileName));
    Database::Create(path(ItemsDBFileName));
    EXPECT_EQ(UpgradeItemsDB(path(ItemsDBFileName)), "");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(FailuresTest, HebrewTitle) {
    shared().LangIndex = 0;
    EXPECT_EQ(CreateTempItemsDB(path(TempItemsDBFileName), path(ItemsDBFileName)), "");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "תקלה");
}

}  // namespace
}  // namespace orvi::test
