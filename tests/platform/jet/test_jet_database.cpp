// Files, schema, links, saved queries, record sets and transactions.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include "platform/jet/Database.h"
#include "tests/platform/jet/TempFolder.h"
#include "tests/support/ErrorNumber.h"

namespace orvi::jet {
namespace {

// The table most tests use: seven fields with RecID as an AutoLong, and two indexes whose two
// flags are set only for PrimaryKey. SchemaSurvivesReopen compares the whole definition, so a
// change here changes that expectation too.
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
    // Looking up TLINES finds tLines, because table names match without regard to case; the
    // appended Extra field comes last.
    EXPECT_EQ(db.TableDefOf("TLINES"), expected);
    EXPECT_EQ(db.TableNames(), std::vector<std::string>{"tLines"});
    ASSERT_EQ(db.QueryDefs().size(), 1u);
    EXPECT_EQ(db.QueryDefs()[0].first, "qLines");
    EXPECT_EQ(test::errorNumberOf([&] { db.CreateTable(linesTable()); }), err::TableExists);
    // extra clashes with Extra, so field names are also compared without case.
    EXPECT_EQ(test::errorNumberOf([&] { db.AppendField("tLines", FieldDef::Long("extra")); }),
              err::FieldExists);
    EXPECT_EQ(test::errorNumberOf([&] {
                  // A second index named SecondKey is refused even with other fields: the name
                  // alone decides.
                  db.CreateIndex("tLines", {"SecondKey", {"Head"}});
              }),
              err::IndexExists);
    EXPECT_EQ(test::errorNumberOf([&] { db.CreateQueryDef("qLines", "SELECT 1"); }), err::ObjectExists);
}

TEST(JetDatabase, FileErrors) {
    test::TempFolder folder;
    // A text file stands for a file that exists but is not a database.
    std::ofstream(folder / "junk.vdb") << "this is not a database, just some text that is long enough";
    Database::Create(folder / "ok.vdb");
    EXPECT_EQ(test::errorNumberOf([&] { Database::Open(folder / "missing.vdb"); }), err::FileNotFound);
    EXPECT_EQ(test::errorNumberOf([&] { Database::Open(folder / "junk.vdb"); }), err::UnrecognizedFormat);
    EXPECT_EQ(test::errorNumberOf([&] { Database::Create(folder / "ok.vdb"); }), err::DatabaseExists);
    // Create makes no missing folders: a path under a folder that does not exist gives
    // InvalidPath.
    EXPECT_EQ(test::errorNumberOf([&] { Database::Create(folder / "no" / "such.vdb"); }), err::InvalidPath);
    auto db = Database::Open(folder / "ok.vdb");
    EXPECT_EQ(test::errorNumberOf([&] { db.OpenRecordset("SELECT * FROM tMissing"); }),
              err::InputTableNotFound);
    EXPECT_EQ(test::errorNumberOf([&] { db.LinkTable(folder / "missing.vdb", "tX"); }), err::FileNotFound);
    // Linking from a real database that lacks the table gives ObjectNotFound, which differs from
    // the error for a missing file.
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
    // The link keeps the source's full path, and LinkSource finds titems whatever the case of the
    // name.
    EXPECT_EQ(work.LinkSource("titems"), (folder / "items.vdb").string());
    EXPECT_EQ(work.TableNames(), (std::vector<std::string>{"tLines", "tItems"}));
    // The key a1 differs from A1 only in case, yet the join below matches them. The joined set has
    // one row with ItemName First, while B2, which has no line, stays out.
    work.Execute("INSERT INTO tLines (Head, LineNum, ItemKey) VALUES (1, 0, 'a1')", dbFailOnError);
    // Adding through the linked table writes into items.vdb itself, as the reopened source
    // confirms below.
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
    // Opening still succeeds when the link's file is gone. The linked table raises FileNotFound
    // only when opened, and a saved query over it raises InputTableNotFound when opened or
    // counted.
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
        // With a batch of 2, calling Row() after each added row lets the transaction commit every
        // second row; Commit ends the last, partial batch.
        BatchTransaction tx(db, 2);
        auto rs = db.OpenRecordset("tLines");
        for (int i = 0; i < 5; ++i) {
            rs.AddNew();
            // Field names match without case, and each value is given in its field's own type: a
            // Long as int32_t, an Integer as int16_t.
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
    // The first AutoLong value is 1, and Include, never set, reads as false.
    EXPECT_EQ(rs.Field("recid"), Variant(int32_t{1}));
    EXPECT_EQ(rs.Field("Include"), Variant(false));
    // Criteria may quote text with double quotes, and k3 finds K3: text compares without regard to
    // case.
    rs.FindFirst("ItemKey = \"k3\"");
    ASSERT_FALSE(rs.NoMatch());
    EXPECT_EQ(rs.Field("LineNum"), Variant(int16_t{3}));
    rs.Edit();
    rs.SetField("Include", true);
    rs.SetField("Quantity", 2.5);
    rs.Update();
    EXPECT_EQ(rs.Field("Include"), Variant(true));
    // A true Yes/No value reads as -1 as a number.
    EXPECT_EQ(rs.Field("Include").toLong(), -1);
    rs.Delete();  // K3
    // After Delete, the set moves on from the deleted row's place and reaches K4.
    rs.MoveNext();
    EXPECT_EQ(rs.Field("ItemKey"), Variant("K4"));
    rs.FindFirst("ItemKey Like 'Z*'");
    EXPECT_TRUE(rs.NoMatch());
    // A search that finds nothing leaves the current row where it was.
    EXPECT_EQ(rs.Field("ItemKey"), Variant("K4"));
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
    EXPECT_EQ(test::errorNumberOf([&] { rs.MoveNext(); }), err::NoCurrentRecord);
    EXPECT_EQ(test::errorNumberOf([&] { rs.Field("nothing"); }), err::ItemNotFound);
    EXPECT_EQ(test::errorNumberOf([&] { rs.Update(); }), err::UpdateWithoutEdit);
    rs.MoveFirst();
    rs.AddNew();
    // An AutoLong field cannot be set even on a new row; CancelUpdate then drops the AddNew, so
    // four rows remain.
    EXPECT_EQ(test::errorNumberOf([&] { rs.SetField("RecID", int32_t{99}); }), err::FieldNotUpdatable);
    rs.CancelUpdate();

    auto check = db.OpenRecordset("SELECT LineNum, Include, Quantity FROM tLines ORDER BY Include, LineNum");
    EXPECT_EQ(check.RecordCount(), 4);
    // Every row left has Include false, since K3 was the only one set true and it was deleted, so
    // the first row by LineNum is 0.
    EXPECT_EQ(check.Field("LineNum"), Variant(int16_t{0}));

    auto join = db.OpenRecordset(
        "SELECT a.ItemKey FROM tLines a, tLines b WHERE a.RecID = b.RecID ORDER BY a.LineNum");
    // A self-join maps to no single table's rows and so is read-only, yet it can still be
    // searched.
    EXPECT_FALSE(join.Updatable());
    EXPECT_EQ(test::errorNumberOf([&] { join.AddNew(); }), err::ReadOnly);
    join.FindFirst("ItemKey = 'k4'");
    ASSERT_FALSE(join.NoMatch());
    EXPECT_EQ(join.Field("ItemKey"), Variant("K4"));

    // A set of totals has no rows of its own to change; a total in a
    // sub-select leaves the set's rows changeable.
    for (const char* totals : {"SELECT Count(*) AS n FROM tLines", "SELECT max (LineNum) AS m FROM tLines"}) {
        // Both Count(*) and max written with a space before its parenthesis are taken as totals.
        auto rs = db.OpenRecordset(totals);
        EXPECT_FALSE(rs.Updatable()) << totals;
        EXPECT_EQ(test::errorNumberOf([&] { rs.Delete(); }), err::ReadOnly) << totals;
        EXPECT_EQ(test::errorNumberOf([&] { rs.AddNew(); }), err::ReadOnly) << totals;
    }
    EXPECT_EQ(db.OpenRecordset("SELECT * FROM tLines").RecordCount(), 4);
    // A Count inside a sub-select and the text 'max(' inside a string literal do not make the set
    // read-only.
    EXPECT_TRUE(db.OpenRecordset("SELECT ItemKey, (SELECT Count(*) FROM tLines b WHERE b.Head = tLines.Head) "
                                 "AS n, 'max(' AS t FROM tLines")
                    .Updatable());

    // Finds follow the set's order, also for rows added after loading.
    auto all = db.OpenRecordset("SELECT * FROM tLines ORDER BY LineNum DESC");
    // The set runs K4, K2, K1, K0 by LineNum descending, so the first key like k* is K4.
    all.FindFirst("ItemKey Like 'k*'");
    EXPECT_EQ(all.Field("ItemKey"), Variant("K4"));
    all.AddNew();
    all.SetField("ItemKey", "K9");
    all.Update();
    all.FindNext("ItemKey Like 'k*'");
    EXPECT_EQ(all.Field("ItemKey"), Variant("K2"));
    // From K2, the next match with LineNum < 2 is K1. The added K9 is then found going forward
    // from K1, and a second search for it finds none further on.
    all.FindNext("ItemKey Like 'k*' And LineNum < 2");
    EXPECT_EQ(all.Field("ItemKey"), Variant("K1"));
    all.FindNext("ItemKey = 'K9'");
    EXPECT_FALSE(all.NoMatch());
    // The added row counts in RecordCount.
    EXPECT_EQ(all.RecordCount(), 5);
    all.FindNext("ItemKey = 'K9'");
    EXPECT_TRUE(all.NoMatch());

    auto empty = db.OpenRecordset("SELECT * FROM tLines WHERE Head = 2");
    // An empty set is at Eof and Bof at once and has no first record to move to.
    EXPECT_TRUE(empty.Eof());
    EXPECT_TRUE(empty.Bof());
    EXPECT_EQ(test::errorNumberOf([&] { empty.MoveFirst(); }), err::NoCurrentRecord);
}

// Rows of a set in the order a walk by MoveNext meets them, as row ids.
std::vector<long> walkIds(Recordset& rs) {
    // Starts with MoveFirst, which raises NoCurrentRecord on an empty set, so only sets with rows
    // may be walked.
    std::vector<long> ids;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) ids.push_back(rs.Field("RecID").toLong());
    return ids;
}

std::vector<long> rawIds(Database& db, const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    // Runs the SQL on the connection's SQLite handle, past Database and Recordset, so its order is
    // an independent expectation; only the first column is read, as an int.
    EXPECT_EQ(sqlite3_prepare_v2(db.handle(), sql.c_str(), -1, &st, nullptr), SQLITE_OK) << sql;
    std::vector<long> ids;
    while (sqlite3_step(st) == SQLITE_ROW) ids.push_back(sqlite3_column_int(st, 0));
    sqlite3_finalize(st);
    return ids;
}

// Twelve lines in three heads; LineNum runs against the order of adding, so
// an index on (Head, LineNum) would give another order than the row ids.
void fillTwelve(Database& db) {
    db.CreateTable(linesTable());
    db.CreateTable({"tHeads", {FieldDef::Long("Head"), FieldDef::Text("Name", 10)}, {}});
    db.Execute("INSERT INTO tHeads VALUES (0, 'b'), (1, 'a'), (2, 'c')", dbFailOnError);
    // Example: i = 1 gives Head 1, LineNum 11, key K1, Include 0; i = 3 gives Head 0, LineNum 9,
    // K3, -1; i = 4 gives Head 1, LineNum 8, k0, 0. RecIDs run from 1 to 12 in adding order. The
    // head names b, a, c make ordering by Name differ from ordering by Head.
    for (int i = 1; i <= 12; ++i) {
        db.Execute("INSERT INTO tLines (Head, LineNum, ItemKey, Include) VALUES (" + std::to_string(i % 3) +
                       ", " + std::to_string(12 - i) + ", '" + (i % 2 ? "K" : "k") + std::to_string(i % 4) +
                       "', " + (i % 3 == 0 ? "-1" : "0") + ")",
                   dbFailOnError);
    }
}

TEST(JetDatabase, RecordsetSearchesFollowTheSetsOrder) {
    test::TempFolder folder;
    auto db = Database::Create(folder / "a.vdb");
    fillTwelve(db);
    // Each set with an independent query of its rows in the order the set
    // shows them: its ORDER BY, then the order the rows were added.
    const struct {
        const char* set;
        const char* order;
    } sets[] = {
        {"tLines", "SELECT RecID FROM tLines ORDER BY RecID"},
        {"SELECT * FROM tLines WHERE Head > 0 ORDER BY Head DESC",
         "SELECT RecID FROM tLines WHERE Head > 0 ORDER BY Head DESC, RecID"},
        {"SELECT * FROM tLines WHERE Head = 1", "SELECT RecID FROM tLines WHERE Head = 1 ORDER BY RecID"},
        {"SELECT * FROM tLines ORDER BY LineNum LIMIT 7",
         "SELECT RecID FROM tLines ORDER BY LineNum LIMIT 7"},
        // ORDER BY 1 names the set's own first column.
        {"SELECT ItemKey, RecID, Include FROM tLines ORDER BY 1 DESC",
         "SELECT RecID FROM tLines ORDER BY ItemKey DESC, RecID"},
        // A join has no row of one table to trace; it searches all the same.
        {"SELECT tLines.RecID, tLines.ItemKey, tLines.Include, tHeads.Name FROM tLines INNER JOIN tHeads ON "
         "tHeads.Head = tLines.Head ORDER BY tHeads.Name, tLines.LineNum DESC",
         "SELECT tLines.RecID FROM tLines INNER JOIN tHeads ON tHeads.Head = tLines.Head ORDER BY "
         "tHeads.Name, "
         "tLines.LineNum DESC"},
    };
    // Criteria with the same test written out: text compares without regard
    // to case, a Yes/No field is true when not 0.
    using Row = std::pair<std::string, bool>;  // ItemKey, Include
    // The Like 'k*' predicate needs no key check, because every key that fillTwelve makes starts
    // with K or k; RecID > 100 matches none of the twelve rows.
    const struct {
        const char* criteria;
        bool (*matches)(const Row&);
    } searches[] = {
        {"ItemKey = 'k1'", [](const Row& r) { return r.first == "K1" || r.first == "k1"; }},
        {"Include Or ItemKey = \"K3\"", [](const Row& r) { return r.second || r.first == "K3"; }},
        {"ItemKey Like 'k*' And Not Include", [](const Row& r) { return !r.second; }},
        {"RecID > 100", [](const Row&) { return false; }},
    };
    for (const auto& set : sets) {
        SCOPED_TRACE(set.set);
        auto fresh = [&] { return db.OpenRecordset(set.set); };
        // The raw order is taken for each set, and the walk must equal it before any search is
        // tested.
        const std::vector<long> order = rawIds(db, set.order);
        EXPECT_EQ(fresh().RecordCount(), static_cast<long>(order.size()));
        auto walk = fresh();
        ASSERT_EQ(walkIds(walk), order);
        std::vector<Row> rows;
        for (walk.MoveFirst(); !walk.Eof(); walk.MoveNext())
            rows.emplace_back(walk.Field("ItemKey").toString(), walk.Field("Include").toBool());
        for (const auto& search : searches) {
            SCOPED_TRACE(search.criteria);
            std::vector<long> expected;  // positions in the walk
            for (size_t i = 0; i < rows.size(); ++i)
                if (search.matches(rows[i])) expected.push_back(static_cast<long>(i));
            auto idAt = [&](long pos) { return order[static_cast<size_t>(pos)]; };

            std::vector<long> forward, backward;
            auto rs = fresh();
            // Searching forward until NoMatch, and backward from FindLast with each id put in
            // front, must both give the matches in walk order.
            for (rs.FindFirst(search.criteria); !rs.NoMatch(); rs.FindNext(search.criteria))
                forward.push_back(rs.Field("RecID").toLong());
            auto back = fresh();
            for (back.FindLast(search.criteria); !back.NoMatch(); back.FindPrevious(search.criteria))
                backward.insert(backward.begin(), back.Field("RecID").toLong());
            std::vector<long> expectedIds;
            for (long p : expected) expectedIds.push_back(idAt(p));
            EXPECT_EQ(forward, expectedIds);
            EXPECT_EQ(backward, expectedIds);
            if (!expected.empty()) {
                // The search leaves the last match current.
                EXPECT_EQ(rs.Field("RecID").toLong(), idAt(expected.back()));
                // A found row is a place in the set: moves go on from it.
                auto from = fresh();
                from.FindFirst(search.criteria);
                // From the first match, MoveNext reaches the row after it in the set, or Eof when
                // the match was last.
                from.MoveNext();
                if (expected.front() + 1 < static_cast<long>(order.size()))
                    EXPECT_EQ(from.Field("RecID").toLong(), idAt(expected.front() + 1));
                else
                    EXPECT_TRUE(from.Eof());
            }
            // From every row reached by moves, the next and previous match.
            for (long p = 0; p < static_cast<long>(order.size()); ++p) {
                auto at = fresh();
                at.MoveFirst();
                for (long k = 0; k < p; ++k) at.MoveNext();
                // upper_bound gives the first match strictly after p. lower_bound gives the first
                // match at or after p, so prev - 1 is the last one strictly before p. Example:
                // with matches at positions {1, 4}, from p = 1 FindNext lands on 4 and
                // FindPrevious finds none, staying at 1. From p = 4, FindNext finds none and
                // FindPrevious lands on 1.
                const auto next = std::upper_bound(expected.begin(), expected.end(), p);
                at.FindNext(search.criteria);
                EXPECT_EQ(at.NoMatch(), next == expected.end()) << "next from " << p;
                // With no match, the row reached by moves, p itself, stays current.
                EXPECT_EQ(at.Field("RecID").toLong(), idAt(next == expected.end() ? p : *next))
                    << "next from " << p;
                at.MoveFirst();
                for (long k = 0; k < p; ++k) at.MoveNext();
                const auto prev = std::lower_bound(expected.begin(), expected.end(), p);
                at.FindPrevious(search.criteria);
                EXPECT_EQ(at.NoMatch(), prev == expected.begin()) << "previous from " << p;
                EXPECT_EQ(at.Field("RecID").toLong(), idAt(prev == expected.begin() ? p : *(prev - 1)))
                    << "previous from " << p;
            }
        }
    }
}

// The current row's ItemKey, or "deleted".
std::string currentKey(Recordset& rs) {
    try {
        return rs.Field("ItemKey").toString();
    } catch (const JetError& e) {
        // Any other JetError becomes error n, so a case can expect a specific error number.
        return e.number() == err::RecordDeleted ? "deleted" : "error " + std::to_string(e.number());
    }
}

// After Delete the deleted row stays current: its fields raise 3167, Eof and
// Bof stay false, MoveNext reaches the row that followed it (or the end),
// MovePrevious the row before it (or the start), a search starts from its
// place, and a failed search leaves it current.
TEST(JetDatabase, RecordsetAfterDelete) {
    test::TempFolder folder;
    auto db = Database::Create(folder / "a.vdb");
    db.CreateTable(linesTable());
    using Act = std::function<void(Recordset&)>;
    const Act next = [](Recordset& rs) { rs.MoveNext(); };
    // K1 and K3 have Include -1, so Include <> 0 matches just those two. Example: after deleting
    // K3, FindNext finds nothing after it because K4 has Include 0, so the deleted row stays
    // current.
    const struct {
        int at;  // the row deleted, K0 .. K4
        Act act;
        const char* expected;  // the current row afterwards, "EOF", "BOF", "deleted" or "error n"
    } cases[] = {
        {0, next, "K1"},
        {2, next, "K3"},
        {4, next, "EOF"},
        {2, [](Recordset& rs) { rs.MovePrevious(); }, "K1"},
        {0, [](Recordset& rs) { rs.MovePrevious(); }, "BOF"},
        {2, [](Recordset&) {}, "deleted"},
        {4, [](Recordset&) {}, "deleted"},
        {2, [](Recordset& rs) { rs.Edit(); }, "error 3167"},
        {2, [](Recordset& rs) { rs.Delete(); }, "error 3167"},
        {2, [](Recordset& rs) { rs.MoveFirst(); }, "K0"},
        {2, [](Recordset& rs) { rs.MoveLast(); }, "K4"},
        {2, [](Recordset& rs) { rs.FindNext("Include <> 0"); }, "K3"},
        {3, [](Recordset& rs) { rs.FindNext("Include <> 0"); }, "deleted"},  // no match after it
        {2, [](Recordset& rs) { rs.FindPrevious("Include <> 0"); }, "K1"},
        {1, [](Recordset& rs) { rs.FindPrevious("Include <> 0"); }, "deleted"},
        {1, [](Recordset& rs) { rs.FindFirst("Include <> 0"); }, "K3"},
        {2, [](Recordset& rs) { rs.FindFirst("ItemKey = 'K2'"); }, "deleted"},
        {2, [](Recordset& rs) { rs.FindLast("ItemKey Like 'K*'"); }, "K4"},
        {4, [](Recordset& rs) { rs.FindLast("ItemKey <> 'K4'"); }, "K3"},
        {2,
         [](Recordset& rs) {
             rs.MoveNext();
             rs.MovePrevious();
         },
         "K1"},  // the deleted row is left for good
    };
    // Each case runs twice, once with the row reached by moves and once by FindFirst, and both
    // must leave the same state.
    for (bool byFind : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE("delete K" + std::to_string(c.at) + (byFind ? " found" : " moved to") + ", expect " +
                         c.expected);
            // The table is emptied and refilled with K0 to K4 for every case, so each case starts
            // from the same rows.
            db.Execute("DELETE FROM tLines");
            for (int i = 0; i < 5; ++i) {
                db.Execute("INSERT INTO tLines (Head, LineNum, ItemKey, Include) VALUES (1, " +
                               std::to_string(i) + ", 'K" + std::to_string(i) + "', " + (i % 2 ? "-1" : "0") +
                               ")",
                           dbFailOnError);
            }
            auto rs = db.OpenRecordset("SELECT * FROM tLines ORDER BY LineNum");
            if (byFind) {
                rs.FindFirst("LineNum = " + std::to_string(c.at));
            } else {
                rs.MoveFirst();
                for (int k = 0; k < c.at; ++k) rs.MoveNext();
            }
            rs.Delete();
            std::string got;
            try {
                c.act(rs);
            } catch (const JetError& e) {
                got = "error " + std::to_string(e.number());
            }
            // Eof is checked before Bof, and the key is read only when the set is at neither.
            if (got.empty()) got = rs.Eof() ? "EOF" : rs.Bof() ? "BOF" : currentKey(rs);
            EXPECT_EQ(got, c.expected);
            // RecordCount drops to 4 whatever the act did.
            EXPECT_EQ(rs.RecordCount(), 4);
        }
    }
    // Deleting the only row: the set is empty once the row is left.
    auto one = db.OpenRecordset("SELECT * FROM tLines WHERE LineNum = 0");
    one.Delete();
    // Right after Delete the deleted row is still current, so the set is not yet at Eof.
    EXPECT_FALSE(one.Eof());
    one.MoveNext();
    EXPECT_TRUE(one.Eof());
    EXPECT_TRUE(one.Bof());
    EXPECT_EQ(test::errorNumberOf([&] { one.MoveFirst(); }), err::NoCurrentRecord);
    EXPECT_EQ(one.RecordCount(), 0);
}

// A set over one table reads its rows a few at a time as it reaches them:
// a long walk meets every row with its own values, a search walks its
// matches across those reads, and a row that another connection deleted
// before the set reached it raises 3167 while the rows around it stay.
TEST(JetDatabase, RecordsetReadsLongSetsAsItGoes) {
    test::TempFolder folder;
    auto db = Database::Create(folder / "a.vdb");
    db.CreateTable(linesTable());
    {
        BatchTransaction tx(db);
        for (int i = 0; i < 300; ++i) {
            // Row i gets RecID i + 1, Head i % 7 and LineNum i, so ItemKey is K followed by RecID
            // - 1, as the walk checks.
            db.Execute("INSERT INTO tLines (Head, LineNum, ItemKey) VALUES (" + std::to_string(i % 7) + ", " +
                           std::to_string(i) + ", 'K" + std::to_string(i) + "')",
                       dbFailOnError);
        }
        tx.Commit();
    }
    // Rows with equal Head follow the order of adding, hence RecID as the second key.
    const std::vector<long> order = rawIds(db, "SELECT RecID FROM tLines ORDER BY Head DESC, RecID");
    auto rs = db.OpenRecordset("SELECT * FROM tLines ORDER BY Head DESC");
    std::vector<long> walked;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        walked.push_back(rs.Field("RecID").toLong());
        EXPECT_EQ(rs.Field("ItemKey").toString(), "K" + std::to_string(walked.back() - 1));
    }
    EXPECT_EQ(walked, order);
    std::vector<long> found;
    for (rs.FindFirst("Head = 3"); !rs.NoMatch(); rs.FindNext("Head = 3")) {
        found.push_back(rs.Field("RecID").toLong());
        // LineNum % 7 repeats Head, which gives a second check on each found row.
        EXPECT_EQ(rs.Field("LineNum").toLong() % 7, 3);
    }
    EXPECT_EQ(found, rawIds(db, "SELECT RecID FROM tLines WHERE Head = 3 ORDER BY RecID"));

    auto later = db.OpenRecordset("SELECT * FROM tLines ORDER BY Head DESC");
    // MoveFirst comes before the other connection deletes, so the set has learned its 300 rows;
    // the RecordCount below still counts the deleted one.
    later.MoveFirst();
    const long gone = order[200];
    // A temporary second connection deletes the row that sits at position 200 of this set.
    Database::Open(folder / "a.vdb").Execute("DELETE FROM tLines WHERE RecID = " + std::to_string(gone));
    for (int k = 0; k < 200; ++k) later.MoveNext();
    // 200 moves from the first row reach position 200, the deleted row.
    EXPECT_EQ(test::errorNumberOf([&] { later.Field("ItemKey"); }), err::RecordDeleted);
    later.MoveNext();
    EXPECT_EQ(later.Field("RecID").toLong(), order[201]);
    EXPECT_EQ(later.RecordCount(), 300);  // the rows it learned when it was first moved
}

// A set being read or searched holds no statement open between calls: its
// connection still sees, and can write over, what another connection wrote.
TEST(JetDatabase, ARecordsetInUseLeavesTheFileCurrent) {
    test::TempFolder folder;
    auto db = Database::Create(folder / "a.vdb");
    fillTwelve(db);
    auto other = Database::Open(folder / "a.vdb");
    auto table = db.OpenRecordset("tLines");
    auto join = db.OpenRecordset(
        "SELECT tLines.RecID, tHeads.Name FROM tLines INNER JOIN tHeads ON tHeads.Head = tLines.Head");
    // LineNum 5 is row i = 7 of fillTwelve, so its RecID is 7.
    table.FindFirst("LineNum = 5");
    join.FindFirst("Name = 'a'");
    for (int i = 0; i < 3; ++i) {
        other.Execute("INSERT INTO tLines (Head, LineNum) VALUES (7, " + std::to_string(i) + ")",
                      dbFailOnError);
        db.Execute("INSERT INTO tLines (Head, LineNum) VALUES (8, " + std::to_string(i) + ")", dbFailOnError);
        // db sees each row the other connection wrote while table and join are in the middle of
        // their searches.
        EXPECT_EQ(db.OpenRecordset("SELECT * FROM tLines WHERE Head = 7").RecordCount(), i + 1);
        table.MoveNext();
        join.MoveNext();
    }
    EXPECT_EQ(table.Field("RecID"), Variant(int32_t{10}));  // found at 7, three rows on
    // The other connection in turn sees all three rows that db wrote.
    EXPECT_EQ(other.OpenRecordset("SELECT * FROM tLines WHERE Head = 8").RecordCount(), 3);
}

TEST(JetDatabase, TransactionsRollBack) {
    test::TempFolder folder;
    auto db = Database::Create(folder / "a.vdb");
    db.CreateTable(linesTable());
    db.BeginTrans();
    db.Execute("INSERT INTO tLines (Head) VALUES (1)", dbFailOnError);
    db.BeginTrans();
    db.Execute("INSERT INTO tLines (Head) VALUES (2)", dbFailOnError);
    // Rollback ends only the inner transaction and drops Head 2; the outer commit keeps Head 1.
    db.Rollback();
    db.CommitTrans();
    EXPECT_EQ(db.OpenRecordset("tLines").RecordCount(), 1);
    {
        BatchTransaction tx(db);
        db.Execute("INSERT INTO tLines (Head) VALUES (3)", dbFailOnError);
    }  // ended without Commit
    // A BatchTransaction left without Commit rolls its rows back, so Head 3 is gone.
    EXPECT_EQ(db.OpenRecordset("tLines").RecordCount(), 1);
    // With no transaction open, CommitTrans raises 3034.
    EXPECT_EQ(test::errorNumberOf([&] { db.CommitTrans(); }), 3034);
}

// A COMMIT the engine refuses (here a deferred foreign-key check) leaves the
// transaction open, so that Rollback can still end it and the file stays as it was.
TEST(JetDatabase, ARefusedCommitLeavesTheTransactionToRollBack) {
    test::TempFolder folder;
    auto db = Database::Create(folder / "a.vdb");
    sqlite3_exec(db.handle(),
                 "CREATE TABLE tHead (Id INTEGER PRIMARY KEY);"
                 "CREATE TABLE tChild (Id INTEGER, HeadId INTEGER REFERENCES tHead(Id) DEFERRABLE INITIALLY "
                 "DEFERRED); PRAGMA foreign_keys = ON;",
                 nullptr, nullptr, nullptr);
    db.BeginTrans();
    // Head 99 does not exist, so the commit is refused.
    db.Execute("INSERT INTO tChild (Id, HeadId) VALUES (1, 99)", dbFailOnError);
    EXPECT_ANY_THROW(db.CommitTrans());
    EXPECT_NO_THROW(db.Rollback());
    EXPECT_EQ(db.OpenRecordset("SELECT * FROM tChild").RecordCount(), 0);
    // After the rollback no transaction is left, so a second Rollback raises 3034.
    EXPECT_EQ(test::errorNumberOf([&] { db.Rollback(); }), 3034);
}

TEST(JetDatabase, BatchTransactionCommitsEveryBatch) {
    test::TempFolder folder;
    auto db = Database::Create(folder / "a.vdb");
    db.CreateTable(linesTable());
    auto other = Database::Open(folder / "a.vdb");
    // The batch of 2 commits after the second Row(), so another connection sees two rows before
    // Commit and all three after it.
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
    // Execute by a saved query's name runs its SQL and returns the number of rows it changed: only
    // the LineNum 0 row.
    EXPECT_EQ(db.Execute("qMark"), 1);
}

}  // namespace
}  // namespace orvi::jet
