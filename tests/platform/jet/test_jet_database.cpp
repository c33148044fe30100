// Files, schema, links, saved queries, record sets and transactions.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/jet/Database.h"
#include "tests/platform/jet/TempFolder.h"
#include "tests/support/ErrorNumber.h"

namespace orvi::jet {
namespace {

TableDef linesTable() {
    return {"tLines",
            {FieldDef::AutoLong("RecID"), FieldDef::Long("Head"), FieldDef::Integer("LineNum"),
             FieldDef::Text("ItemKey", 20), FieldDef::Double("Quantity"), FieldDef::Boolean("Include"),
             FieldDef::Date("DocDate")},
            {{"PrimaryKey", {"RecID"}, true, true}, {"SecondKey", {"Head", "LineNum"}, false, false}}};
}

TEST(JetDatabase, SchemaSurvivesReopen) {
    test::TempFolder folder;
    {
        auto db = Database::Create(folder / "a.vdb");
        db.CreateTable(linesTable());
        db.AppendField("tLines", FieldDef::Text("Extra", 5));
        db.CreateQueryDef("qLines", "SELECT ItemKey FROM tLines ORDER BY RecID");
    }
    auto db = Database::Open(folder / "a.vdb");
    TableDef expected = linesTable();
    expected.fields.push_back(FieldDef::Text("Extra", 5));
    EXPECT_EQ(db.TableDefOf("TLINES"), expected);
    EXPECT_EQ(db.TableNames(), std::vector<std::string>{"tLines"});
    ASSERT_EQ(db.QueryDefs().size(), 1u);
    EXPECT_EQ(db.QueryDefs()[0].first, "qLines");
    EXPECT_EQ(test::errorNumberOf([&] { db.CreateTable(linesTable()); }), err::TableExists);
    EXPECT_EQ(test::errorNumberOf([&] { db.AppendField("tLines", FieldDef::Long("extra")); }),
              err::FieldExists);
    EXPECT_EQ(test::errorNumberOf([&] {
                  db.CreateIndex("tLines", {"SecondKey", {"Head"}});
              }),
              err::IndexExists);
    EXPECT_EQ(test::errorNumberOf([&] { db.CreateQueryDef("qLines", "SELECT 1"); }), err::ObjectExists);
}

TEST(JetDatabase, FileErrors) {
    test::TempFolder folder;
    std::ofstream(folder / "junk.vdb") << "this is not a database, just some text that is long enough";
    Database::Create(folder / "ok.vdb");
    EXPECT_EQ(test::errorNumberOf([&] { Database::Open(folder / "missing.vdb"); }), err::FileNotFound);
    EXPECT_EQ(test::errorNumberOf([&] { Database::Open(folder / "junk.vdb"); }), err::UnrecognizedFormat);
    EXPECT_EQ(test::errorNumberOf([&] { Database::Create(folder / "ok.vdb"); }), err::DatabaseExists);
    EXPECT_EQ(test::errorNumberOf([&] { Database::Create(folder / "no" / "such.vdb"); }), err::InvalidPath);
    auto db = Database::Open(folder / "ok.vdb");
    EXPECT_EQ(test::errorNumberOf([&] { db.OpenRecordset("SELECT * FROM tMissing"); }),
              err::InputTableNotFound);
    EXPECT_EQ(test::errorNumberOf([&] { db.LinkTable(folder / "missing.vdb", "tX"); }), err::FileNotFound);
    EXPECT_EQ(test::errorNumberOf([&] { db.LinkTable(folder / "ok.vdb", "tX"); }), err::ObjectNotFound);
    EXPECT_EQ(test::errorNumberOf([&] { db.LinkTable(folder / "junk.vdb", "tX"); }), err::UnrecognizedFormat);
}

TEST(JetDatabase, LinkedTablesReadAndWriteAfterReopen) {
    test::TempFolder folder;
    {
        auto source = Database::Create(folder / "items.vdb");
        source.CreateTable({"tItems",
                            {FieldDef::Text("ItemKey", 20), FieldDef::Text("ItemName", 100)},
                            {{"PrimaryKey", {"ItemKey"}, true, true}}});
        source.Execute("INSERT INTO tItems VALUES ('A1', 'First')", dbFailOnError);
    }
    {
        auto work = Database::Create(folder / "work.tmp");
        work.CreateTable(linesTable());
        work.LinkTable(folder / "items.vdb", "tItems");
        work.CreateQueryDef("qJoined",
                            "SELECT tLines.ItemKey, tItems.ItemName FROM tLines INNER JOIN tItems ON "
                            "tItems.ItemKey = tLines.ItemKey");
    }
    auto work = Database::Open(folder / "work.tmp");
    EXPECT_EQ(work.LinkSource("titems"), (folder / "items.vdb").string());
    EXPECT_EQ(work.TableNames(), (std::vector<std::string>{"tLines", "tItems"}));
    work.Execute("INSERT INTO tLines (Head, LineNum, ItemKey) VALUES (1, 0, 'a1')", dbFailOnError);
    auto items = work.OpenRecordset("tItems");
    items.AddNew();
    items.SetField("ItemKey", "B2");
    items.SetField("ItemName", "Second");
    items.Update();
    auto joined = work.OpenRecordset("qJoined");
    ASSERT_EQ(joined.RecordCount(), 1);
    EXPECT_EQ(joined.Field("ItemName"), Variant("First"));
    work.Close();
    {
        auto source = Database::Open(folder / "items.vdb");
        EXPECT_EQ(source.OpenRecordset("SELECT * FROM tItems WHERE ItemKey = 'B2'").RecordCount(), 1);
    }
    // File names are case-sensitive: a file whose name differs only in case
    // is another file, with tables of its own.
    {
        auto upper = Database::Create(folder / "Items.vdb");
        upper.CreateTable({"tPrices", {FieldDef::Text("ItemKey", 20)}, {}});
    }
    auto both = Database::Open(folder / "work.tmp");
    both.LinkTable(folder / "Items.vdb", "tPrices");
    EXPECT_EQ(both.LinkSource("tPrices"), (folder / "Items.vdb").string());
    EXPECT_EQ(both.OpenRecordset("tPrices").RecordCount(), 0);
    both.Close();

    // A link whose file has gone opens, and fails when the table is used.
    std::filesystem::remove(folder / "items.vdb");
    auto stale = Database::Open(folder / "work.tmp");
    EXPECT_EQ(test::errorNumberOf([&] { stale.OpenRecordset("tItems"); }), err::FileNotFound);
    EXPECT_EQ(test::errorNumberOf([&] { stale.OpenRecordset("qJoined").RecordCount(); }),
              err::InputTableNotFound);
}

TEST(JetDatabase, RecordsetNavigationAndEditing) {
    test::TempFolder folder;
    auto db = Database::Create(folder / "a.vdb");
    db.CreateTable(linesTable());
    {
        BatchTransaction tx(db, 2);
        auto rs = db.OpenRecordset("tLines");
        for (int i = 0; i < 5; ++i) {
            rs.AddNew();
            rs.SetField("head", int32_t{1});
            rs.SetField("LINENUM", int16_t(i));
            rs.SetField("ItemKey", "K" + std::to_string(i));
            rs.Update();
            tx.Row();
        }
        tx.Commit();
    }
    auto rs = db.OpenRecordset("SELECT * FROM tLines WHERE Head = 1 ORDER BY LineNum");
    EXPECT_TRUE(rs.Updatable());
    EXPECT_EQ(rs.RecordCount(), 5);
    EXPECT_FALSE(rs.Bof());
    EXPECT_EQ(rs.Field("recid"), Variant(int32_t{1}));
    EXPECT_EQ(rs.Field("Include"), Variant(false));
    rs.FindFirst("ItemKey = \"k3\"");
    ASSERT_FALSE(rs.NoMatch());
    EXPECT_EQ(rs.Field("LineNum"), Variant(int16_t{3}));
    rs.Edit();
    rs.SetField("Include", true);
    rs.SetField("Quantity", 2.5);
    rs.Update();
    rs.Delete();  // K3
    rs.MoveNext();
    EXPECT_EQ(rs.Field("ItemKey"), Variant("K4"));
    rs.FindFirst("ItemKey Like 'Z*'");
    EXPECT_TRUE(rs.NoMatch());
    EXPECT_EQ(rs.Field("ItemKey"), Variant("K4"));
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
    EXPECT_EQ(test::errorNumberOf([&] { rs.MoveNext(); }), err::NoCurrentRecord);
    EXPECT_EQ(test::errorNumberOf([&] { rs.Field("nothing"); }), err::ItemNotFound);
    EXPECT_EQ(test::errorNumberOf([&] { rs.Update(); }), err::UpdateWithoutEdit);
    rs.MoveFirst();
    rs.AddNew();
    EXPECT_EQ(test::errorNumberOf([&] { rs.SetField("RecID", int32_t{99}); }), err::FieldNotUpdatable);
    rs.CancelUpdate();

    auto check = db.OpenRecordset("SELECT LineNum, Include, Quantity FROM tLines ORDER BY Include, LineNum");
    EXPECT_EQ(check.RecordCount(), 4);
    EXPECT_EQ(check.Field("LineNum"), Variant(int16_t{0}));

    auto join = db.OpenRecordset(
        "SELECT a.ItemKey FROM tLines a, tLines b WHERE a.RecID = b.RecID ORDER BY a.LineNum");
    EXPECT_FALSE(join.Updatable());
    EXPECT_EQ(test::errorNumberOf([&] { join.AddNew(); }), err::ReadOnly);
    join.FindFirst("ItemKey = 'k4'");
    ASSERT_FALSE(join.NoMatch());
    EXPECT_EQ(join.Field("ItemKey"), Variant("K4"));

    // A set of totals has no rows of its own to change; a total in a
    // sub-select leaves the set's rows changeable.
    for (const char* totals : {"SELECT Count(*) AS n FROM tLines", "SELECT max (LineNum) AS m FROM tLines"}) {
        auto rs = db.OpenRecordset(totals);
        EXPECT_FALSE(rs.Updatable()) << totals;
        EXPECT_EQ(test::errorNumberOf([&] { rs.Delete(); }), err::ReadOnly) << totals;
        EXPECT_EQ(test::errorNumberOf([&] { rs.AddNew(); }), err::ReadOnly) << totals;
    }
    EXPECT_EQ(db.OpenRecordset("SELECT * FROM tLines").RecordCount(), 4);
    EXPECT_TRUE(db.OpenRecordset("SELECT ItemKey, (SELECT Count(*) FROM tLines b WHERE b.Head = tLines.Head) "
                                 "AS n, 'max(' AS t FROM tLines")
                    .Updatable());

    // Finds follow the set's order, also for rows added after loading.
    auto all = db.OpenRecordset("SELECT * FROM tLines ORDER BY LineNum DESC");
    all.FindFirst("ItemKey Like 'k*'");
    EXPECT_EQ(all.Field("ItemKey"), Variant("K4"));
    all.AddNew();
    all.SetField("ItemKey", "K9");
    all.Update();
    all.FindNext("ItemKey Like 'k*'");
    EXPECT_EQ(all.Field("ItemKey"), Variant("K2"));
    all.FindNext("ItemKey Like 'k*' And LineNum < 2");
    EXPECT_EQ(all.Field("ItemKey"), Variant("K1"));
    all.FindNext("ItemKey = 'K9'");
    EXPECT_FALSE(all.NoMatch());
    EXPECT_EQ(all.RecordCount(), 5);
    all.FindNext("ItemKey = 'K9'");
    EXPECT_TRUE(all.NoMatch());

    auto empty = db.OpenRecordset("SELECT * FROM tLines WHERE Head = 2");
    EXPECT_TRUE(empty.Eof());
    EXPECT_TRUE(empty.Bof());
    EXPECT_EQ(test::errorNumberOf([&] { empty.MoveFirst(); }), err::NoCurrentRecord);
}

TEST(JetDatabase, TransactionsRollBack) {
    test::TempFolder folder;
    auto db = Database::Create(folder / "a.vdb");
    db.CreateTable(linesTable());
    db.BeginTrans();
    db.Execute("INSERT INTO tLines (Head) VALUES (1)", dbFailOnError);
    db.BeginTrans();
    db.Execute("INSERT INTO tLines (Head) VALUES (2)", dbFailOnError);
    db.Rollback();
    db.CommitTrans();
    EXPECT_EQ(db.OpenRecordset("tLines").RecordCount(), 1);
    {
        BatchTransaction tx(db);
        db.Execute("INSERT INTO tLines (Head) VALUES (3)", dbFailOnError);
    }  // ended without Commit
    EXPECT_EQ(db.OpenRecordset("tLines").RecordCount(), 1);
    EXPECT_EQ(test::errorNumberOf([&] { db.CommitTrans(); }), 3034);
}

TEST(JetDatabase, BatchTransactionCommitsEveryBatch) {
    test::TempFolder folder;
    auto db = Database::Create(folder / "a.vdb");
    db.CreateTable(linesTable());
    auto other = Database::Open(folder / "a.vdb");
    BatchTransaction tx(db, 2);
    auto rs = db.OpenRecordset("tLines");
    for (int i = 0; i < 3; ++i) {
        rs.AddNew();
        rs.SetField("Head", int32_t{i});
        rs.Update();
        tx.Row();
    }
    EXPECT_EQ(other.OpenRecordset("tLines").RecordCount(), 2);  // the first batch only
    tx.Commit();
    EXPECT_EQ(other.OpenRecordset("tLines").RecordCount(), 3);
}

TEST(JetDatabase, SavedActionQueryRunsByName) {
    test::TempFolder folder;
    auto db = Database::Create(folder / "a.vdb");
    db.CreateTable(linesTable());
    db.CreateQueryDef("qMark", "UPDATE tLines SET Include = -1 WHERE LineNum = 0");
    db.Execute("INSERT INTO tLines (Head, LineNum) VALUES (1, 0)", dbFailOnError);
    db.Execute("INSERT INTO tLines (Head, LineNum) VALUES (1, 1)", dbFailOnError);
    EXPECT_EQ(db.Execute("qMark"), 1);
}

}  // namespace
}  // namespace orvi::jet
