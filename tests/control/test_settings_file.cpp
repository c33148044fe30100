#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "control/data/SettingsFile.h"

using namespace orvi;
namespace fs = std::filesystem;

namespace {

class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "orvi-deffile-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        dir_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    const fs::path& path() const { return dir_; }
    fs::path operator/(const std::string& name) const { return dir_ / name; }

private:
    fs::path dir_;
};

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeAll(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

DefFile fileOf(const TempDir& dir, const std::string& bytes) {
    writeAll(dir / "t.vds", bytes);
    return DefFile::open(dir / "t.vds");
}

}  // namespace

TEST(SettingsFile, ReadsValuesByWholeKey) {
    TempDir dir;
    const DefFile f = fileOf(dir,
                             "GeneralParams.LabelName = c:\\mylabel.lbl\r\n"
                             "GeneralParams.LabelNameHead = head.lbl\r\n"
                             "GeneralParams.CompanyName=Varnok  Systems \r\n"
                             "GeneralParams.Formula = a = b\r\n"
                             "ImportItems.ItmQGrpBy = 2\r\n"
                             "ImportItems.ItmQGrp = 5\r\n"
                             "ImportItems.PriceField2 = 3\r\n"
                             "ByDocsDef.LineOrderPrm = 7\r\n"
                             "Packing.NoEquals\r\n");
    const struct {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"GeneralParams", "LabelName", "c:\\mylabel.lbl"},
        {"GeneralParams", "LabelNameHead", "head.lbl"},
        {"GeneralParams", "CompanyName", "Varnok  Systems"},  // no blanks around "=", blanks inside kept
        {"GeneralParams", "Formula", "a = b"},                // the first "=" after the name counts
        {"ImportItems", "ItmQGrp", "5"},                      // not the value of ItmQGrpBy written before it
        {"ImportItems", "ItmQGrpBy", "2"},
        {"ImportItems", "PriceField", ""},  // absent: not PriceField2's value
        {"ByDocsDef", "LineOrder", ""},
        {"Packing", "NoEquals", ""},
        {"generalparams", "LabelName", ""},  // names are compared exactly
        {"Packing", "MatchField", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadDefFileValue(f, c.section, c.key), c.value) << c.section << "." << c.key;
}

TEST(SettingsFile, WritesUtf8LinesAndReadsOldCodePage) {
    TempDir dir;
    DefFile out = DefFile::create(dir / "set.vds");
    WriteDefFileValue(out, "GeneralParams", "LabelName", "c:\\mylabel.lbl");
    WriteDefFileValue(out, "GeneralParams", "CompanyName", "ורנוק מערכות");
    WriteDefFileValue(out, "LabelVars", "43FldExpr", "I.U_Color\r\nsecond line");
    EXPECT_FALSE(fs::exists(dir / "set.vds"));  // nothing is written before commit
    out.commit();
    EXPECT_EQ(readAll(dir / "set.vds"),
              "GeneralParams.LabelName = c:\\mylabel.lbl\r\n"
              "GeneralParams.CompanyName = ורנוק מערכות\r\n"
              "LabelVars.43FldExpr = I.U_Color  second line\r\n");
    const DefFile in = DefFile::open(dir / "set.vds");
    EXPECT_EQ(ReadDefFileValue(in, "GeneralParams", "CompanyName"), "ורנוק מערכות");
    EXPECT_EQ(ReadDefFileValue(in, "LabelVars", "43FldExpr"), "I.U_Color  second line");

    // A file of the old system, in windows-1255, reads as the same Hebrew.
    const DefFile old = fileOf(dir, "GeneralParams.CompanyName = \xe5\xf8\xf0\xe5\xf7 \xa4\r\n");
    EXPECT_EQ(ReadDefFileValue(old, "GeneralParams", "CompanyName"), "ורנוק ₪");
    const DefFile bom = fileOf(dir, "\xEF\xBB\xBFGeneralParams.DBPath = /data\n");
    EXPECT_EQ(ReadDefFileValue(bom, "GeneralParams", "DBPath"), "/data");
}

TEST(SettingsFile, FailuresLeaveNoHalfFile) {
    TempDir dir;
    EXPECT_THROW(DefFile::open(dir / "missing.vds"), SettingsFileError);
    EXPECT_THROW(DefFile::open(dir.path()), SettingsFileError);

    DefFile nowhere = DefFile::create(dir / "no-such-folder" / "set.vds");
    WriteDefFileValue(nowhere, "GeneralParams", "DBPath", "/data");
    EXPECT_THROW(nowhere.commit(), SettingsFileError);

    // A file that cannot replace the old one (a folder stands in its place)
    // leaves the old one and no temporary file.
    fs::create_directories(dir / "taken.vds" / "inner");
    DefFile taken = DefFile::create(dir / "taken.vds");
    WriteDefFileValue(taken, "GeneralParams", "DBPath", "/data");
    EXPECT_THROW(taken.commit(), SettingsFileError);
    EXPECT_TRUE(fs::is_directory(dir / "taken.vds" / "inner"));
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path())) ++entries;
    EXPECT_EQ(entries, 1);
}

TEST(SettingsFile, CompanionNames) {
    const std::string longName(120, 'x');
    const struct {
        std::string defFile;
        std::string companion;
    } cases[] = {
        {"/sets/shop.vds", "/sets/shop_orvilab.vdb"},
        {"/my.sets/shop.v1.vds", "/my.sets/shop_orvilab.vdb"},  // only the file name is cut at "."
        {"C:\\sets\\shop.vds", "C:/sets/shop_orvilab.vdb"},
        {"/sets/noext", "/sets/noext_orvilab.vdb"},  // no ".": the whole name
        {"shop.vds", "shop_orvilab.vdb"},
        {"/sets/" + longName, "/sets/" + std::string(100, 'x') + "_orvilab.vdb"},
        {"/sets/חנות.vds", "/sets/חנות_orvilab.vdb"},
    };
    for (const auto& c : cases) EXPECT_EQ(DefFileCompanion(c.defFile, "orvilab.vdb").string(), c.companion);
}

TEST(SettingsFile, DatabaseCopiesBesideTheFileAndBack) {
    TempDir dir;
    fs::create_directories(dir / "data");
    fs::create_directories(dir / "sets");
    const std::string def = (dir / "sets" / "shop.vds").string();
    const std::string data = (dir / "data").string();
    writeAll(dir / "data" / "orvilab.vdb", "main v1");
    writeAll(dir / "data" / "orvilab.vdb-wal", "log v1");

    CopyDBBesideDefFile(def, "orvilab.vdb", data);
    CopyDBBesideDefFile(def, "zurivor.vdb", data);  // no such database: nothing happens
    EXPECT_EQ(readAll(dir / "sets" / "shop_orvilab.vdb"), "main v1");
    EXPECT_EQ(readAll(dir / "sets" / "shop_orvilab.vdb-wal"), "log v1");
    EXPECT_FALSE(fs::exists(dir / "sets" / "shop_zurivor.vdb"));

    // Restoring replaces the database and its log, keeping the replaced pair as _OLD.
    writeAll(dir / "data" / "orvilab.vdb", "main v2");
    writeAll(dir / "data" / "orvilab.vdb-wal", "log v2");
    writeAll(dir / "data" / "orvilab.vdb-shm", "shared v2");
    RestoreDBFromDefFile(def, "orvilab.vdb", data + "/");
    EXPECT_EQ(readAll(dir / "data" / "orvilab.vdb"), "main v1");
    EXPECT_EQ(readAll(dir / "data" / "orvilab.vdb-wal"), "log v1");
    EXPECT_FALSE(fs::exists(dir / "data" / "orvilab.vdb-shm"));
    EXPECT_EQ(readAll(dir / "data" / "orvilab.vdb_OLD"), "main v2");
    EXPECT_EQ(readAll(dir / "data" / "orvilab.vdb_OLD-wal"), "log v2");

    // Loading twice keeps only the latest replaced database as _OLD.
    writeAll(dir / "data" / "orvilab.vdb", "main v3");
    fs::remove(dir / "data" / "orvilab.vdb-wal");
    RestoreDBFromDefFile(def, "orvilab.vdb", data);
    EXPECT_EQ(readAll(dir / "data" / "orvilab.vdb_OLD"), "main v3");
    EXPECT_FALSE(fs::exists(dir / "data" / "orvilab.vdb_OLD-wal"));

    // No companion: the database stays. No database yet: the companion is
    // copied in and there is nothing to keep as _OLD.
    RestoreDBFromDefFile(def, "zurivor.vdb", data);
    EXPECT_FALSE(fs::exists(dir / "data" / "zurivor.vdb"));
    writeAll(dir / "sets" / "shop_zurivor.vdb", "items");
    RestoreDBFromDefFile(def, "zurivor.vdb", data);
    EXPECT_EQ(readAll(dir / "data" / "zurivor.vdb"), "items");
    EXPECT_FALSE(fs::exists(dir / "data" / "zurivor.vdb_OLD"));

    // A folder that cannot take the copy: a clear error, the companion intact.
    EXPECT_THROW(RestoreDBFromDefFile(def, "zurivor.vdb", (dir / "no-such-folder").string()),
                 SettingsFileError);
    EXPECT_EQ(readAll(dir / "sets" / "shop_zurivor.vdb"), "items");
}
