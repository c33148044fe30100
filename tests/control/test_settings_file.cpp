/*
 * Tests the settings-file layer. DefFile opens and creates files of "Section.Key = value" lines,
 * ReadDefFileValue and WriteDefFileValue read and write single values, and CheckDefFileShape and
 * CheckDefFileCompanion decide whether a file and its companion database may be loaded.
 * DefFileCompanion names the database copy kept beside a settings file, CopyDBBesideDefFile writes
 * that copy and RestoreDBFromDefFile puts it back, keeping each replaced database under _OLD
 * names. Writes stay in memory until commit, and the failures tested raise SettingsFileError and
 * leave the files on disk as they were.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "control/data/SettingsFile.h"
#include "tests/control/db_copy_fixture.h"
#include "tests/support/FileBytes.h"

using namespace orvi;
using namespace orvi::test;
namespace fs = std::filesystem;

namespace {

class TempDir {
public:
    TempDir() {
        // mkdtemp replaces the trailing XXXXXX in place, so the string's buffer becomes the new
        // folder's name.
        std::string pattern = (fs::temp_directory_path() / "orvi-deffile-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        dir_ = pattern;
    }
    ~TempDir() {
        // The error_code form of remove_all keeps the destructor from throwing.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    const fs::path& path() const { return dir_; }
    fs::path operator/(const std::string& name) const { return dir_ / name; }

private:
    fs::path dir_;
};

void writeAll(const fs::path& p, const std::string& bytes) {
    // Binary mode writes the bytes unchanged, so each "\r\n" stays as written.
    std::ofstream(p, std::ios::binary) << bytes;
}

DefFile fileOf(const TempDir& dir, const std::string& bytes) {
    // Every call writes the same t.vds, replacing the bytes of the file written before.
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
    // Keys are matched whole: a key that is only the start of another key, or a line with no "=",
    // gives an empty value.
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
    // Each value is written as "Section.Key = value" ending in "\r\n". The carriage return and the
    // line feed inside a value each become a blank, so every value stays on one line.
    EXPECT_EQ(FileBytes(dir / "set.vds"),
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
    // A leading UTF-8 byte order mark is not read as part of the first section name, and a bare
    // "\n" also ends a line.
    EXPECT_EQ(ReadDefFileValue(bom, "GeneralParams", "DBPath"), "/data");
}

TEST(SettingsFile, FailuresLeaveNoHalfFile) {
    TempDir dir;
    // Opening fails both for a file that is not there and for a folder.
    EXPECT_THROW(DefFile::open(dir / "missing.vds"), SettingsFileError);
    EXPECT_THROW(DefFile::open(dir.path()), SettingsFileError);

    // Creating succeeds even with no folder to write into; the failure comes only at commit.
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
    // Only the folder taken.vds is left in the temporary folder: the failed commit left no other
    // file behind.
    EXPECT_EQ(entries, 1);
}

TEST(SettingsFile, CompanionNames) {
    // A 120-character name is cut to 100 characters before the suffix is added.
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
    // The stem is the file name up to its first ".", backslashes come out as "/", and "_" plus the
    // database name is appended.
    for (const auto& c : cases) EXPECT_EQ(DefFileCompanion(c.defFile, "orvilab.vdb").string(), c.companion);
}

TEST(SettingsFile, DatabaseCopiesBesideTheFileAndBack) {
    TempDir dir;
    fs::create_directories(dir / "data");
    fs::create_directories(dir / "sets");
    const std::string def = (dir / "sets" / "shop.vds").string();
    const std::string data = (dir / "data").string();
    const fs::path live = dir / "data" / "orvilab.vdb";
    makeMainDatabase(live, 1);
    {
        // The last change still sits in the open database's log: the copy holds it.
        HeldDatabase open(live);
        // HeldDatabase keeps the database open while setVersion leaves the change in its log, so
        // the copy shows version 11 only if it includes that log.
        open.setVersion(11);
        // A stale SQLite log sits beside the destination. After the copy it is gone, so it cannot
        // be applied over the new file.
        writeAll(dir / "sets" / "shop_orvilab.vdb-wal", "log of an older copy");
        CopyDBBesideDefFile(def, "orvilab.vdb", data);
    }
    CopyDBBesideDefFile(def, "zurivor.vdb", data);  // no such database: nothing happens
    EXPECT_FALSE(fs::exists(dir / "sets" / "shop_orvilab.vdb-wal"));
    EXPECT_EQ(userVersion(dir / "sets" / "shop_orvilab.vdb"), 11);
    EXPECT_FALSE(fs::exists(dir / "sets" / "shop_zurivor.vdb"));

    // Restoring replaces the database, keeping the replaced one as _OLD.
    makeMainDatabase(live, 2);
    // A data folder given with a trailing "/" works as well as one without.
    RestoreDBFromDefFile(def, "orvilab.vdb", data + "/");
    EXPECT_EQ(userVersion(live), 11);
    EXPECT_EQ(userVersion(dir / "data" / "orvilab.vdb_OLD"), 2);

    // No companion: the database stays. No database yet: the companion is
    // copied in and there is nothing to keep as _OLD.
    RestoreDBFromDefFile(def, "zurivor.vdb", data);
    EXPECT_FALSE(fs::exists(dir / "data" / "zurivor.vdb"));
    fs::copy_file(dir / "sets" / "shop_orvilab.vdb", dir / "sets" / "shop_zurivor.vdb");
    sqlite3* items = nullptr;
    sqlite3_open((dir / "sets" / "shop_zurivor.vdb").c_str(), &items);
    // The copied companion gets these item tables, and with them restoring it as zurivor.vdb
    // succeeds.
    sqlExec(items,
            "CREATE TABLE tItems (ItemKey TEXT); CREATE TABLE tAlterKeys (k TEXT); CREATE TABLE tAlterPrices "
            "(k TEXT); CREATE TABLE tAccountDef (k TEXT); CREATE TABLE tPriceList (k TEXT)");
    sqlite3_close(items);
    RestoreDBFromDefFile(def, "zurivor.vdb", data);
    EXPECT_EQ(userVersion(dir / "data" / "zurivor.vdb"), 11);
    // There was no zurivor.vdb before, so nothing is kept as _OLD.
    EXPECT_FALSE(fs::exists(dir / "data" / "zurivor.vdb_OLD"));

    // A folder that cannot take the copy: a clear error, the companion intact.
    const std::string companionBefore = FileBytes(dir / "sets" / "shop_zurivor.vdb");
    // Copying into a folder that is not there throws SettingsFileError, and the companion's bytes
    // stay the same.
    EXPECT_THROW(RestoreDBFromDefFile(def, "zurivor.vdb", (dir / "no-such-folder").string()),
                 SettingsFileError);
    EXPECT_EQ(FileBytes(dir / "sets" / "shop_zurivor.vdb"), companionBefore);
}

TEST(SettingsFile, LoadsInARowKeepTheFirstDatabase) {
    TempDir dir;
    fs::create_directories(dir / "data");
    const fs::path live = dir / "data" / "orvilab.vdb";
    makeMainDatabase(live, 100);  // the user's own database
    // After load 1 the user's database (100) is _OLD. Load 2 shifts it to _OLD1 and keeps version
    // 1 as _OLD. Load 3 shifts again, giving _OLD 2, _OLD1 1 and _OLD2 100.
    for (int load = 1; load <= 3; ++load) {
        const std::string def = (dir / ("set" + std::to_string(load) + ".vds")).string();
        makeMainDatabase(DefFileCompanion(def, "orvilab.vdb"), load);
        RestoreDBFromDefFile(def, "orvilab.vdb", (dir / "data").string());
        EXPECT_EQ(userVersion(live), load);
    }
    EXPECT_EQ(userVersion(dir / "data" / "orvilab.vdb_OLD"), 2);
    EXPECT_EQ(userVersion(dir / "data" / "orvilab.vdb_OLD1"), 1);
    EXPECT_EQ(userVersion(dir / "data" / "orvilab.vdb_OLD2"), 100);
    // Nothing but the database and its kept copies is left in the folder.
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir / "data")) ++entries;
    // The live database plus three kept copies make four entries, with no temporary or log files.
    EXPECT_EQ(entries, 4);
}

TEST(SettingsFile, RefusedCompanionsLeaveTheDatabaseAsItWas) {
    const struct {
        const char* what;
        void (*make)(const fs::path&);
        const char* reason;
    } cases[] = {
        {"random bytes", [](const fs::path& p) { makeRandomFile(p, 1 << 20); }, "is not a database"},
        {"a text file", [](const fs::path& p) { writeAll(p, "GeneralParams.DBPath = /data\r\n"); },
         "is not a database"},
        {"an empty file", [](const fs::path& p) { writeAll(p, ""); }, "has no table"},
        {"a database of another shape", [](const fs::path& p) { makeOtherDatabase(p); }, "has no table"},
        {"the items database",
         [](const fs::path& p) {
             makeOtherDatabase(p);
             sqlite3* db = nullptr;
             sqlite3_open(p.c_str(), &db);
             sqlExec(db, "CREATE TABLE tItems (ItemKey TEXT)");
             sqlite3_close(db);
         },
         "has no table"},
        {"a damaged database",
         [](const fs::path& p) {
             makeMainDatabase(p, 5);
             std::string bytes = FileBytes(p);
             // The first 4096 bytes are kept and everything after them is overwritten; the refusal
             // expected is "damaged".
             for (size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
             writeAll(p, bytes);
         },
         "damaged"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        fs::create_directories(dir / "data");
        const fs::path live = dir / "data" / "orvilab.vdb";
        makeMainDatabase(live, 100);
        const std::string before = FileBytes(live);
        const std::string def = (dir / "shop.vds").string();
        const fs::path companion = DefFileCompanion(def, "orvilab.vdb");
        c.make(companion);
        // The unary + turns each captureless lambda into a plain function pointer so both share
        // one type in the list. The check alone and the full restore must both refuse, naming the
        // companion's path and the reason.
        for (auto check : {+[](const std::string& d) { CheckDefFileCompanion(d, "orvilab.vdb"); },
                           +[](const std::string& d) {
                               RestoreDBFromDefFile(d, "orvilab.vdb",
                                                    (fs::path(d).parent_path() / "data").string());
                           }}) {
            try {
                check(def);
                ADD_FAILURE() << "accepted";
            } catch (const SettingsFileError& e) {
                EXPECT_NE(std::string(e.what()).find(companion.string()), std::string::npos) << e.what();
                EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
            }
        }
        // After a refusal the live database is unchanged byte for byte, and the data folder holds
        // only that database.
        EXPECT_EQ(FileBytes(live), before);
        int entries = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir / "data")) ++entries;
        EXPECT_EQ(entries, 1);  // no _OLD copy, no temporary file
    }
}

TEST(SettingsFile, DatabasesHeldOpenAreCopiedAndReplacedThroughTheEngine) {
    TempDir dir;
    fs::create_directories(dir / "data");
    const fs::path live = dir / "data" / "orvilab.vdb";
    makeMainDatabase(live, 1);
    const std::string def = (dir / "shop.vds").string();
    const fs::path companion = DefFileCompanion(def, "orvilab.vdb");
    makeMainDatabase(companion, 2);

    HeldDatabase program(live);  // the program has its main database open
    program.setVersion(3);       // a change still in the log
    HeldDatabase other(companion);
    other.setVersion(4);  // the companion's latest change, in its log too
    // Both databases are held open with changes only in their logs, so the restore must take the
    // companion's version 4 and keep the live version 3 as _OLD.
    RestoreDBFromDefFile(def, "orvilab.vdb", (dir / "data").string());
    // The program's connection, opened before the restore, reads the loaded database's version.
    EXPECT_EQ(program.version(), 4);  // the open connection sees the loaded database
    EXPECT_EQ(userVersion(live), 4);
    EXPECT_EQ(userVersion(dir / "data" / "orvilab.vdb_OLD"), 3);
    program.setVersion(5);  // and goes on writing to it
    // A write through that same connection lands in the file now at the live path.
    EXPECT_EQ(userVersion(live), 5);
}

TEST(SettingsFile, AFileTheProgramWroteIsASettingsFileWhateverTheValuesHold) {
    // A scanned GS1 code carries group separators, a pasted text may carry
    // other control characters: the file written must still load.
    TempDir dir;
    DefFile out = DefFile::create(dir / "set.vds");
    WriteDefFileValue(out, "GeneralParams", "CompanyName", "(01)0950110153000\x1d(10)AB\x1b\x7f\tC");
    out.commit();
    const DefFile in = DefFile::open(dir / "set.vds");
    EXPECT_NO_THROW(CheckDefFileShape(in, {"GeneralParams"}));
    // The group separator and the escape each become a blank, while the delete and the tab are
    // kept, and the file still passes the shape check.
    EXPECT_EQ(ReadDefFileValue(in, "GeneralParams", "CompanyName"), "(01)0950110153000 (10)AB \x7f\tC");
}

TEST(SettingsFile, OnlySettingsFilesAreRead) {
    const std::vector<std::string> known = {"GeneralParams", "ImportItems"};
    const struct {
        const char* what;
        std::string bytes;
        bool accepted;
    } cases[] = {
        {"a file the program wrote", "GeneralParams.LabelName = a.lbl\r\nImportItems.Copies = 1\r\n", true},
        {"no blanks, blank lines, LF ends", "\nGeneralParams.CompanyName=x\n\n", true},
        {"an unknown section beside a known one", "Other.Key = 1\r\nGeneralParams.DBPath = /d\r\n", true},
        {"the old code page", "GeneralParams.CompanyName = \xe5\xf8\xf0\xe5\xf7\r\n", true},
        {"an empty file", "", false},
        {"blank lines only", "\r\n  \r\n", false},
        {"unknown sections only", "Other.Key = 1\r\n", false},
        {"stray lines beside settings", "GeneralParams.LabelName = a\r\nGeneralParams.Copies\r\nx = a\r\n",
         true},
        {"lines without a section", "LabelName = a\r\nCopies = 1\r\n", false},
        {"a control character", "GeneralParams.LabelName = a\x01\r\n", false},
        {"an INI file", "[GeneralParams]\r\nLabelName=a\r\n", false},
        {"a NUL byte", std::string("GeneralParams.LabelName = a\0b\r\n", 31), false},
    };
    TempDir dir;
    // The NUL case gives its length, 31, so the string is not cut at the "\0".
    for (const auto& c : cases) {
        const DefFile f = fileOf(dir, c.bytes);
        if (c.accepted) {
            // Every accepted file has at least one line with a known section. Unknown sections,
            // blank lines and stray lines beside such lines are tolerated.
            EXPECT_NO_THROW(CheckDefFileShape(f, known)) << c.what;
            continue;
        }
        // Refused files include empty or blank files, unknown sections only, keys without a
        // section, a control character, INI syntax and a NUL byte; each refusal names the file.
        try {
            CheckDefFileShape(f, known);
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const SettingsFileError& e) {
            EXPECT_NE(std::string(e.what()).find("t.vds"), std::string::npos) << e.what();
        }
    }
    // A megabyte of random bytes is refused as well.
    makeRandomFile(dir / "t.vds", 1 << 20);
    EXPECT_THROW(CheckDefFileShape(DefFile::open(dir / "t.vds"), known), SettingsFileError);
}
