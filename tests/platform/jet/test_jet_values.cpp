// The engine's value rules through both roads that write rows: a record set
// and an SQL statement.
#include <gtest/gtest.h>

#include "platform/jet/Database.h"
#include "tests/platform/jet/TempFolder.h"

namespace orvi::jet {
namespace {

// Code is a three-character Text field and the primary key, which is why "abcd" must fail and why
// a second row needs a new Code. The other fields give one column for each kind of value rule
// tested.
TableDef sampleTable() {
    return {"tSample",
            {FieldDef::Text("Code", 3), FieldDef::Boolean("Flag"), FieldDef::Integer("Small"),
             FieldDef::Long("Big"), FieldDef::Double("Amount"), FieldDef::Date("When")},
            {{"PrimaryKey", {"Code"}, true, true}}};
}

// Members start in declaration order, so `folder` exists before `db` is created inside it. Each
// test gets its own folder, database and freshly created table.
struct Fixture : ::testing::Test {
    test::TempFolder folder;
    Database db = Database::Create(folder / "values.vdb");
    void SetUp() override { db.CreateTable(sampleTable()); }
    // Opens a new record set each time, so the count reflects what is stored rather than any set
    // still being edited.
    long count() {
        auto rs = db.OpenRecordset("SELECT Code FROM tSample");
        return rs.RecordCount();
    }
};

using ValuesTest = Fixture;

// One row per case: field, value written, expected stored value or error.
struct Case {
    const char* field;
    Variant value;
    Variant stored;  // Empty when an error is expected
    int error;
};

// Every case adds one row through a record set, then reads it back three ways: by SQL, through the
// same set, and straight from SQLite.
TEST_F(ValuesTest, FieldRulesThroughRecordset) {
    const Case cases[] = {
        {"Flag", Variant(true), Variant(true), 0},
        {"Flag", Variant(int32_t{5}), Variant(true), 0},
        {"Flag", Variant::null(), Variant(false), 0},
        {"Flag", Variant(false), Variant(false), 0},
        {"Flag", Variant(int16_t{-1}), Variant(true), 0},
        {"Flag", Variant(0.0), Variant(false), 0},
        {"Flag", Variant(0.4), Variant(true), 0},  // any number but 0 is Yes
        {"Small", Variant(2.5), Variant(int16_t{2}), 0},
        {"Small", Variant(3.5), Variant(int16_t{4}), 0},
        {"Small", Variant(-2.5), Variant(int16_t{-2}), 0},
        {"Small", Variant(32767.4), Variant(int16_t{32767}), 0},
        {"Small", Variant(32767.5), Variant(), err::Overflow},
        {"Small", Variant(-32768.6), Variant(), err::Overflow},
        {"Small", Variant("abc"), Variant(), err::ConversionError},
        {"Big", Variant(2147483646.5), Variant(int32_t{2147483646}), 0},
        {"Big", Variant(2147483647.5), Variant(), err::Overflow},
        {"Amount", Variant("1.25"), Variant(1.25), 0},
        {"When", Variant("15/03/2023"), Variant::date(45000), 0},
        {"When", Variant::date(45000.5), Variant::date(45000.5), 0},
        {"Code", Variant("abcd"), Variant(), err::FieldTooSmall},
        {"Code", Variant("אבג"), Variant("אבג"), 0},
    };
    // Only non-Code cases consume a number, giving them keys k0, k1 and so on; a Code case's value
    // is itself the key.
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " case " + std::to_string(n));
        auto rs = db.OpenRecordset("tSample");
        rs.Eof();  // a set already read shows the row it adds
        rs.AddNew();
        // The key must be unique per row and at most three characters, which holds while fewer
        // than 100 cases use it.
        const std::string key = std::string(c.field) == "Code" ? "" : "k" + std::to_string(n++);
        if (!key.empty()) rs.SetField("code", key);
        // Counted before writing so the error path can prove no row was added.
        const long before = count();
        if (c.error) {
            // Either SetField or Update may raise the error, so both sit inside the try.
            try {
                rs.SetField(c.field, c.value);
                rs.Update();
                FAIL() << "no error";
            } catch (const JetError& e) {
                EXPECT_EQ(e.number(), c.error);
            }
            EXPECT_EQ(count(), before);  // nothing written
            continue;
        }
        rs.SetField(c.field, c.value);
        rs.Update();
        // Code cases are found by their written value, e.g. "אבג", since no separate key was set.
        const std::string code = key.empty() ? c.value.toString() : key;
        auto back = db.OpenRecordset("SELECT * FROM tSample WHERE Code = '" + code + "'");
        ASSERT_EQ(back.RecordCount(), 1);
        EXPECT_EQ(back.Field(c.field), c.stored);
        // The added row is expected to be the last one in the set that added it.
        rs.MoveLast();
        EXPECT_EQ(rs.Field("Code"), Variant(code));
        EXPECT_EQ(rs.Field(c.field), c.stored);
        // Every row's Yes/No field, set or not, holds -1 or 0: in the file and
        // as the number the set's value converts to.
        const long yes = std::string(c.field) == "Flag" && c.stored == Variant(true) ? -1 : 0;
        EXPECT_EQ(rs.Field("Flag").toLong(), yes);
        EXPECT_EQ(back.Field("Flag").toLong(), yes);
        // Goes below the engine to SQLite itself, checking the column's storage type and raw
        // number rather than the converted Variant.
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db.handle(), "SELECT typeof(Flag), Flag FROM tSample WHERE Code = ?", -1, &st,
                           nullptr);
        // SQLITE_TRANSIENT makes SQLite copy the text, so `code` need not outlive the binding.
        sqlite3_bind_text(st, 1, code.c_str(), -1, SQLITE_TRANSIENT);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "integer");
        EXPECT_EQ(sqlite3_column_int(st, 1), yes);
        sqlite3_finalize(st);
    }
}

TEST_F(ValuesTest, FieldRulesThroughSql) {
    // Row 'a' gets a date of 45000, while row 'b' leaves [When] unset.
    db.Execute("INSERT INTO tSample (Code, Small, Flag, [When]) VALUES ('a', 1, 0, 45000)", dbFailOnError);
    db.Execute("INSERT INTO tSample (Code, Small, Flag) VALUES ('b', 2, 0)", dbFailOnError);
    // A comparison stored into a Yes/No field is -1, a fraction into an
    // Integer field rounds half to even.
    db.Execute("UPDATE tSample SET Flag = (Small = 1), Small = Small + 1.5", dbFailOnError);
    // Ordering by Flag puts -1 before 0, so the Yes row 'a' comes first.
    auto rs =
        db.OpenRecordset("SELECT Code, Flag, Small, [When] + 1 AS NextDay FROM tSample ORDER BY Flag, Code");
    ASSERT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs.Field("Code"), Variant("a"));  // ticked rows first
    EXPECT_EQ(rs.Field("Flag"), Variant(true));
    EXPECT_EQ(rs.Field("Small"), Variant(int16_t{2}));  // 2.5 -> 2
    // 45000 + 1. Row 'b''s NextDay is not checked.
    EXPECT_EQ(rs.Field("NextDay").toDouble(), 45001);
    rs.MoveNext();
    EXPECT_EQ(rs.Field("Small"), Variant(int16_t{4}));  // 3.5 -> 4

    // Each statement runs with dbFailOnError and must throw exactly this number. 'A' clashes with
    // 'a' because keys compare without case.
    const struct {
        const char* sql;
        int error;
    } failing[] = {
        {"INSERT INTO tSample (Code) VALUES ('long')", err::FieldTooSmall},
        {"UPDATE tSample SET Small = 40000", err::Overflow},
        {"INSERT INTO tSample (Code) VALUES ('A')", err::DuplicateKey},
        {"INSERT INTO tNothing (Code) VALUES ('x')", err::InputTableNotFound},
        {"UPDATE tSample SET Missing = 1", err::TooFewParameters},
        {"UPDATE tSample SET Small = NoSuchFunction(1)", err::UndefinedFunction},
        {"UPDATE tSample SET Small = 'abc'", err::Overflow},
        // One statement at a time: a second one is not run unseen.
        {"UPDATE tSample SET Small = 7; DELETE FROM tSample", err::TextAfterStatement},
    };
    for (const auto& f : failing) {
        SCOPED_TRACE(f.sql);
        try {
            db.Execute(f.sql, dbFailOnError);
            FAIL() << "no error";
        } catch (const JetError& e) {
            EXPECT_EQ(e.number(), f.error);
        }
    }
    // The failed statements left both rows in place, including the DELETE written after the first
    // statement.
    EXPECT_EQ(count(), 2);
    // A trailing `--` note after the semicolon is accepted, unlike a second statement. The return
    // value is the count of rows affected.
    EXPECT_EQ(db.Execute("UPDATE tSample SET Small = Small; -- a note", dbFailOnError), 2);
    // Without fail-on-error the offending rows are skipped silently.
    EXPECT_EQ(db.Execute("INSERT INTO tSample (Code) VALUES ('A')"), 0);
    EXPECT_EQ(db.Execute("UPDATE tSample SET Small = 40000"), 0);
    EXPECT_EQ(count(), 2);
    // A Null into a Yes/No field is No on both roads, not a skipped row.
    EXPECT_EQ(db.Execute("INSERT INTO tSample (Code, Flag) VALUES ('c', NULL)"), 1);
    EXPECT_EQ(db.Execute("UPDATE tSample SET Flag = NULL WHERE Code = 'a'"), 1);
    // The same Null insert with dbFailOnError must also succeed rather than throw.
    db.Execute("INSERT INTO tSample (Code, Flag) VALUES ('d', NULL)", dbFailOnError);
    auto flags = db.OpenRecordset("SELECT Flag FROM tSample WHERE Code IN ('a', 'c', 'd')");
    ASSERT_EQ(flags.RecordCount(), 3);
    // Rows 'a', 'c' and 'd' came from an UPDATE, a plain INSERT and an INSERT with dbFailOnError,
    // and all three read back as No.
    for (; !flags.Eof(); flags.MoveNext()) EXPECT_EQ(flags.Field("Flag"), Variant(false));
}

// Keys differing only in letter case are rejected as duplicates.
TEST_F(ValuesTest, DuplicateKeyIgnoresCase) {
    auto rs = db.OpenRecordset("tSample");
    rs.AddNew();
    rs.SetField("Code", "abc");
    rs.Update();
    rs.AddNew();
    rs.SetField("Code", "ABC");
    try {
        rs.Update();
        FAIL() << "no error";
    } catch (const JetError& e) {
        EXPECT_EQ(e.number(), err::DuplicateKey);
    }
    // One row matching 'Abc' shows that only "abc" was stored, and that the WHERE equality also
    // ignores case.
    EXPECT_EQ(db.OpenRecordset("SELECT * FROM tSample WHERE Code = 'Abc'").RecordCount(), 1);
}

}  // namespace
}  // namespace orvi::jet
