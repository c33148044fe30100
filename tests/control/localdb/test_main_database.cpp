// The shipped main database, the data folder, and the document-kind
// descriptions by language.
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <set>

#include "control/data/DataFolder.h"
#include "control/data/UpdateDocTypeDescs.h"
#include "tests/control/localdb/LocalDbFixture.h"

namespace orvi::test {
namespace {

namespace fs = std::filesystem;
using jet::Database;

using MainDatabaseTest = LocalDbTest;

TEST_F(MainDatabaseTest, ShippedTablesAndKinds) {
    auto db = Database::Open(path(MainDBFileName));
    EXPECT_EQ(db.TableNames(), (std::vector<std::string>{"tWizFiles", "tWizFileRanges", "tDocTypes",
                                                         "tCurrencies", "tWizDesc"}));
    EXPECT_EQ(FieldList(*db.TableDefOf("tDocTypes")),
              "DocType:I DocDesc:T50 WizFileID:L Include:B IncludeDraft:B");
    EXPECT_EQ(FieldList(*db.TableDefOf("tWizFileRanges")), "WizFileID:L FromIndx:L LastIndx:L");
    EXPECT_EQ(FieldList(*db.TableDefOf("tCurrencies")).substr(0, 12), "Currency:T3 ");
    // Every kind has its tables, a range and descriptions; every offered
    // type is a kind; the drafts kind is not offered.
    auto kinds = db.OpenRecordset(
        "SELECT f.WizFileID, f.Filename, f.LineFileName, f.ObjType, d.DescEng, r.FromIndx FROM tWizFiles f "
        "LEFT JOIN tWizDesc d ON d.WizFileID = f.WizFileID LEFT JOIN tWizFileRanges r ON r.WizFileID = "
        "f.WizFileID");
    std::set<int> ids;
    for (; !kinds.Eof(); kinds.MoveNext()) {
        ids.insert(kinds.Field("WizFileID").toLong());
        EXPECT_FALSE(kinds.Field("Filename").toString().empty());
        EXPECT_FALSE(kinds.Field("LineFileName").toString().empty());
        EXPECT_FALSE(kinds.Field("DescEng").isNull());
        EXPECT_EQ(kinds.Field("FromIndx"), Variant(int32_t{0}));
    }
    for (int kind : {10, 11, 12, 13, 16, 17, 100}) EXPECT_TRUE(ids.count(kind)) << kind;
    auto types = db.OpenRecordset("SELECT DocType, WizFileID FROM tDocTypes");
    EXPECT_EQ(types.RecordCount(), static_cast<long>(ids.size()) - 1);
    for (; !types.Eof(); types.MoveNext())
        EXPECT_EQ(types.Field("DocType").toLong(), types.Field("WizFileID").toLong());
    // Documents then drafts are read for the ticked types.
    EXPECT_EQ(db.OpenRecordset("Select * From tDocTypes Where Include Or IncludeDraft").RecordCount(), 2);
}

TEST_F(MainDatabaseTest, FormQueriesShowAndEditTheirColumns) {
    {
        auto db = Database::Open(path(MainDBFileName));
        auto types = db.OpenRecordset("qSelectDocTypes");
        ASSERT_EQ(types.FieldCount(), 4);
        EXPECT_EQ(types.FieldName(0), "DocDesc");
        EXPECT_EQ(types.FieldName(1), "Include");
        EXPECT_EQ(types.FieldName(2), "IncludeDraft");
        types.FindFirst("DocType = 13");
        ASSERT_FALSE(types.NoMatch());
        types.Edit();
        types.SetField("IncludeDraft", true);
        types.Update();

        auto ranges = db.OpenRecordset("qWizFileRanges");
        ASSERT_EQ(ranges.FieldCount(), 4);
        EXPECT_EQ(ranges.FieldName(1), "LastIndx");
        EXPECT_EQ(ranges.FieldName(2), "FromIndx");
        EXPECT_EQ(ranges.Field("Desc"), Variant("הצעת מחיר"));
        for (; !ranges.Eof(); ranges.MoveNext()) {
            ranges.Edit();
            ranges.SetField("FromIndx", int32_t{7});
            ranges.Update();
        }
    }
    auto db = Database::Open(path(MainDBFileName));
    EXPECT_EQ(
        db.OpenRecordset("SELECT * FROM tDocTypes WHERE IncludeDraft <> 0 AND DocType = 13").RecordCount(),
        1);
    EXPECT_EQ(db.OpenRecordset("SELECT * FROM tWizFileRanges WHERE FromIndx <> 7").RecordCount(), 0);
}

TEST_F(MainDatabaseTest, DescriptionsFollowTheLanguage) {
    auto descOf = [&](int kind) {
        auto db = Database::Open(path(MainDBFileName));
        auto rs = db.OpenRecordset(
            "SELECT d.DocDesc, f.[Desc] AS FileDesc FROM tDocTypes d, tWizFiles f WHERE "
            "d.WizFileID = f.WizFileID AND d.DocType = " +
            std::to_string(kind));
        return rs.Field("DocDesc").toString() + "|" + rs.Field("FileDesc").toString();
    };
    const std::string folderText = folder.path().string();
    shared().LangIndex = 1;
    UpdateDocTypeDescs(folderText);
    EXPECT_EQ(descOf(5), "A/R Invoice|A/R Invoice");
    shared().LangIndex = -1;
    UpdateDocTypeDescs(folderText);
    EXPECT_EQ(descOf(5), "A/R Invoice|A/R Invoice");
    shared().LangIndex = 0;
    UpdateDocTypeDescs(folderText);
    EXPECT_EQ(descOf(5), "חשבונית מס|חשבונית מס");
    // A description that is still empty gets its text too.
    Database::Open(path(MainDBFileName)).Execute("UPDATE tDocTypes SET DocDesc = NULL WHERE DocType = 5");
    shared().LangIndex = 1;
    UpdateDocTypeDescs(folderText);
    EXPECT_EQ(descOf(5), "A/R Invoice|A/R Invoice");
    // A kind with no text in the language keeps the one it shows.
    Database::Open(path(MainDBFileName)).Execute("UPDATE tWizDesc SET [Desc] = NULL WHERE WizFileID = 5");
    shared().LangIndex = 0;
    UpdateDocTypeDescs(folderText);
    EXPECT_EQ(descOf(5), "A/R Invoice|A/R Invoice");
    EXPECT_EQ(descOf(3), "תעודת משלוח|תעודת משלוח");
    // A folder without the main database: nothing happens, nothing is shown.
    UpdateDocTypeDescs((folder / "elsewhere").string());
    EXPECT_TRUE(boxes().empty());
}

TEST_F(MainDatabaseTest, DataFolderDefaultAndSeeding) {
    const char* oldHome = std::getenv("HOME");
    const std::string home = oldHome ? oldHome : "";
    ::setenv("HOME", "/home/someone", 1);
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(DefaultDataFolder(), fs::path("/home/someone/.local/share/orvilab"));
    ::setenv("XDG_DATA_HOME", "/data", 1);
    EXPECT_EQ(DefaultDataFolder(), fs::path("/data/orvilab"));
    ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", home.c_str(), 1);

    const fs::path shipped = fs::path(ORVI_BINARY_DIR) / "bin" / "orvilab.vdb";
    const fs::path target = folder / "new" / "data";
    EXPECT_TRUE(SeedDataFolder(target, shipped));
    EXPECT_EQ(Database::Open(target / "orvilab.vdb").OpenRecordset("tWizFiles").RecordCount(), 17);
    // An existing main database is kept as it is.
    Database::Open(target / "orvilab.vdb").Execute("DELETE FROM tCurrencies");
    EXPECT_TRUE(SeedDataFolder(target, shipped));
    EXPECT_EQ(Database::Open(target / "orvilab.vdb").OpenRecordset("tCurrencies").RecordCount(), 0);
    EXPECT_FALSE(SeedDataFolder(folder / "other", folder / "no-such.vdb"));
    EXPECT_FALSE(fs::exists(folder / "other" / "orvilab.vdb"));
    EXPECT_EQ(fs::directory_iterator(folder / "other"), fs::directory_iterator());
}

TEST_F(MainDatabaseTest, AnUnusableMainDatabaseIsSetAsideAndTheShippedOneSeeded) {
    const fs::path shipped = fs::path(ORVI_BINARY_DIR) / "bin" / "orvilab.vdb";
    const struct {
        const char* what;
        std::string bytes;  // empty: made by the case's own step
        void (*make)(const fs::path&);
    } cases[] = {
        {"an empty file", "", nullptr},
        {"random bytes", std::string(5000, '\x9c'), nullptr},
        {"a text file", "GeneralParams.DBPath = /data\r\n", nullptr},
        // An empty file once the engine opened it: a database without tables.
        {"a database without tables", "", [](const fs::path& p) { Database::Open(p).Close(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path data = folder / "aside";
        fs::remove_all(data);
        fs::create_directories(data);
        const fs::path target = data / "orvilab.vdb";
        { std::ofstream(target, std::ios::binary) << c.bytes; }
        if (c.make) c.make(target);
        std::ifstream in(target, std::ios::binary);
        const std::string before{std::istreambuf_iterator<char>(in), {}};
        fs::path aside;
        EXPECT_TRUE(SeedDataFolder(data, shipped, &aside));
        EXPECT_EQ(aside, data / "orvilab.vdb_DAMAGED");
        std::ifstream kept(aside, std::ios::binary);
        const std::string keptBytes{std::istreambuf_iterator<char>(kept), {}};
        // What is not a database is kept byte for byte.
        if (!c.make) {
            EXPECT_TRUE(keptBytes == before);
        }
        EXPECT_EQ(Database::Open(target).OpenRecordset("tWizFiles").RecordCount(), 17);
    }
    // A second bad file does not take the first one's place.
    const fs::path data = folder / "aside";
    fs::resize_file(data / "orvilab.vdb", 0);
    fs::path aside;
    EXPECT_TRUE(SeedDataFolder(data, shipped, &aside));
    EXPECT_EQ(aside, data / "orvilab.vdb_DAMAGED1");
    EXPECT_TRUE(fs::exists(data / "orvilab.vdb_DAMAGED"));
    // A good database is never set aside.
    aside.clear();
    EXPECT_TRUE(SeedDataFolder(data, shipped, &aside));
    EXPECT_TRUE(aside.empty());
}

// Leaves the database in the rollback-journal mode (as the engine copies
// leave it) with a write transaction cut short: its writer died before the
// commit, and the engine's journal beside the file holds the pages to restore.
void cutShortWrite(const fs::path& file) {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
    sqlite3_exec(raw, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
    sqlite3_close(raw);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        sqlite3_open(file.c_str(), &raw);
        // A small cache spills the changed pages into the file before commit.
        sqlite3_exec(raw,
                     "PRAGMA cache_size = 1; BEGIN; DELETE FROM tCurrencies; DELETE FROM tWizDesc; "
                     "DELETE FROM tWizFiles",
                     nullptr, nullptr, nullptr);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(fs::exists(file.string() + "-journal"));
}

TEST_F(MainDatabaseTest, AWriteCutShortIsRolledBackNotSetAside) {
    const fs::path shipped = fs::path(ORVI_BINARY_DIR) / "bin" / "orvilab.vdb";
    const fs::path data = folder / "cut";
    fs::create_directories(data);
    const fs::path target = data / "orvilab.vdb";
    fs::copy_file(shipped, target);
    const long currencies = Database::Open(target).OpenRecordset("tCurrencies").RecordCount();
    cutShortWrite(target);

    fs::path aside;
    EXPECT_TRUE(SeedDataFolder(data, shipped, &aside));
    EXPECT_TRUE(aside.empty()) << aside;
    EXPECT_EQ(Database::Open(target).OpenRecordset("tCurrencies").RecordCount(), currencies);
    EXPECT_EQ(Database::Open(target).OpenRecordset("tWizFiles").RecordCount(), 17);
}

TEST_F(MainDatabaseTest, ADatabaseSetAsideTakesItsJournalAlong) {
    // A write cut short in a database the user may not write: the user's
    // program cannot roll it back, and sets the file aside. Its journal must
    // go with it: left beside the seeded database, the engine would play the
    // old file's pages into the new one on its first open.
    const fs::path shipped = folder / "shipped.vdb";
    fs::copy_file(fs::path(ORVI_BINARY_DIR) / "bin" / "orvilab.vdb", shipped);
    const fs::path data = folder / "readonly";
    fs::create_directories(data);
    fs::permissions(folder.path(), fs::perms(0755));
    fs::permissions(data, fs::perms(0777));
    fs::permissions(shipped, fs::perms(0644));
    const fs::path target = data / "orvilab.vdb";
    fs::copy_file(shipped, target);
    fs::permissions(target, fs::perms(0444));
    cutShortWrite(target);
    const bool root = ::geteuid() == 0;

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (root && (::setgid(65534) != 0 || ::setuid(65534) != 0)) _exit(10);
        fs::path aside;
        const bool seeded = SeedDataFolder(data, shipped, &aside);
        _exit(!seeded ? 11 : aside.empty() ? 12 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(fs::exists(data / "orvilab.vdb-journal"));
    EXPECT_TRUE(fs::exists(data / "orvilab.vdb_DAMAGED-journal"));
    // The seeded database is the shipped one, whole.
    Database seeded = Database::Open(target);
    EXPECT_EQ(seeded.OpenRecordset("tWizFiles").RecordCount(), 17);
    EXPECT_EQ(seeded.OpenRecordset("PRAGMA integrity_check").Field("integrity_check").toString(), "ok");
}

}  // namespace
}  // namespace orvi::test
