// The company database layer against the demo company through the real
// SQLite ODBC driver, and its failures through the real FreeTDS driver.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "ado_test_servers.h"
#include "platform/ado/Connection.h"

using namespace orvi;
using namespace orvi::ado;

namespace {

// Path of the demo company database under the build tree; every AdoDemoCompany test reaches it
// through demoConn, so the file must already be built there.
const std::string kDemo = std::string(ORVI_BINARY_DIR) + "/bin/democompany.db";

// Builds a sqloledb provider string by plain joining, with no quoting, so a value holding ";" must
// arrive already braced by the caller. A Data Source that is a file path ends up on the SQLite
// driver (last row of ProviderFormsBecomeOdbcStrings), while "host,port" goes to the SqlServer
// engine through FreeTDS.
std::string sqlServer(const std::string& server, const std::string& user, const std::string& password) {
    return "Provider=sqloledb;Data Source=" + server + ";User Id=" + user + ";Password=" + password +
           ";Initial Catalog=SBODemo";
}

// The demo company as user "manager" with an empty password; because kDemo is a path, this opens
// through the SQLite driver.
std::string demoConn() {
    return sqlServer(kDemo, "manager", "");
}

// Opens connString expecting it to fail and returns the AdoError text, also checking that the
// connection reports closed after the throw. If the open succeeds, the test is marked failed and
// an empty string is returned, so every caller's find() check fails as well. drivers defaults to
// an empty OdbcDrivers.
std::string failureText(const std::string& connString, int timeout, const OdbcDrivers& drivers = {}) {
    Connection c;
    c.setDrivers(drivers);
    try {
        c.open(connString, timeout);
    } catch (const AdoError& e) {
        EXPECT_FALSE(c.isOpen());
        return e.what();
    }
    ADD_FAILURE() << "opened: " << connString;
    return {};
}

}  // namespace

// Each row gives a provider string, the engine it must map to, and the exact ODBC string built.
// Every value comes out wrapped in braces. A "}}" inside a braced input value comes out as a
// single "}" for FreeTDS. A path as Data Source switches to the SQLite3 driver and adds NoCreat
// and Timeout.
TEST(OdbcConnString, ProviderFormsBecomeOdbcStrings) {
    struct Row {
        std::string in;
        CompanyEngine engine;
        std::string out;
    } rows[] = {
        {"Provider=sqloledb;Data Source=srv;User Id=sa;Password=pw;Initial Catalog=SBODemo",
         CompanyEngine::SqlServer,
         "DRIVER={FreeTDS};SERVER={srv};UID={sa};PWD={pw};DATABASE={SBODemo};TDS_Version=7.4;ClientCharset="
         "UTF-8"},
        {"Provider=sqloledb;Data Source=srv;Integrated Security=SSPI;Persist Security Info=False;Initial "
         "Catalog=D",
         CompanyEngine::SqlServer,
         "DRIVER={FreeTDS};SERVER={srv};Trusted_Connection=Yes;DATABASE={D};TDS_Version=7.4;ClientCharset="
         "UTF-8"},
        {"Provider=SQLNCLI;Server=srv\\inst;UID=u;PWD=;Database=D", CompanyEngine::SqlServer,
         "DRIVER={FreeTDS};SERVER={srv\\inst};UID={u};PWD={};DATABASE={D};TDS_Version=7.4;ClientCharset=UTF-"
         "8"},
        {"Provider=SQLNCLI;Server=srv;Trusted_Connection=yes;Database=D", CompanyEngine::SqlServer,
         "DRIVER={FreeTDS};SERVER={srv};Trusted_Connection=Yes;DATABASE={D};TDS_Version=7.4;ClientCharset="
         "UTF-8"},
        {"driver={SQL Server};server=srv;uid=u;pwd=p;database=D", CompanyEngine::SqlServer,
         "DRIVER={FreeTDS};SERVER={srv};UID={u};PWD={p};DATABASE={D};TDS_Version=7.4;ClientCharset=UTF-8"},
        {"DSN=Company;Uid=u;Pwd=p", CompanyEngine::DataSource, "DSN=Company;UID={u};PWD={p}"},
        // Values in braces keep ";", "=" and "}" and add no attribute.
        {"Provider=sqloledb;Data Source=srv;User Id=sa;Password={a;b}}c=d};Initial Catalog=D",
         CompanyEngine::SqlServer,
         "DRIVER={FreeTDS};SERVER={srv};UID={sa};PWD={a;b}c=d};DATABASE={D};TDS_Version=7.4;ClientCharset="
         "UTF-8"},
        {"Provider=sqloledb;Data Source=/data/company.db;User Id=sa;Password=x;Initial Catalog=D",
         CompanyEngine::Sqlite, "DRIVER={SQLite3};Database=/data/company.db;NoCreat=1;Timeout=10000"},
    };
    // Engine and string are checked separately, each printing the input row, so a failure names
    // the row that caused it.
    for (const auto& r : rows) {
        const auto t = toOdbcConnString(r.in);
        EXPECT_EQ(t.engine, r.engine) << r.in;
        EXPECT_EQ(t.connString, r.out) << r.in;
    }
    // Refused inputs: a provider with no mapping, a braced SQLite path containing ";", and, for
    // FreeTDS, a password whose single "}" would be followed by ";" once written with one brace.
    EXPECT_THROW(toOdbcConnString("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=x.mdb"), AdoError);
    EXPECT_THROW(toOdbcConnString("Provider=sqloledb;Data Source={/data/a;b.db};User Id=u;Initial Catalog=D"),
                 AdoError);
    EXPECT_THROW(
        toOdbcConnString("Provider=sqloledb;Data Source=s;User Id=u;Password={a}};b};Initial Catalog=D"),
        AdoError);
    // Another SQL Server driver takes the standard doubled form.
    OdbcDrivers other;
    // With any other SQL Server driver name, "}}" stays doubled in the output (the usual ODBC
    // escape), so the value refused for FreeTDS above passes here.
    other.sqlServer = "ODBC Driver 18 for SQL Server";
    EXPECT_EQ(
        toOdbcConnString("Provider=sqloledb;Data Source=s;User Id=u;Password={a}}b};Initial Catalog=D", other)
            .connString,
        "DRIVER={ODBC Driver 18 for SQL Server};SERVER={s};UID={u};PWD={a}}b};DATABASE={D};TDS_Version=7.4;"
        "ClientCharset=UTF-8");
}

// On the demo company, lookup of fields ignores case, NULL reads as isNull, and date columns
// arrive as Variant dates. Past the last row, field and moveNext both throw. This SQLite-backed
// connection reports takesNationalLiterals false, unlike the FreeTDS one in AdoSqlServer.
TEST(AdoDemoCompany, ReadsRowsWithNamesIgnoringCaseNullsDatesAndHebrew) {
    Connection c;
    c.open(demoConn(), 10);
    ASSERT_TRUE(c.isOpen());
    EXPECT_FALSE(c.takesNationalLiterals());

    auto info = c.openRecordset("SELECT Version, CompnyName FROM CINF");
    ASSERT_FALSE(info.eof());
    EXPECT_EQ(info.field("VERSION").type(), Variant::Type::Long);
    // Integer division, so for example 62005 / 1000 = 62 passes, while 61999 gives 61 and fails.
    EXPECT_GE(info.field("version").toLong() / 1000, 62);
    EXPECT_EQ(info.field("compnyname").toString(), "אורות המפרץ סחר והפצה בע\"מ");
    info.moveNext();
    EXPECT_TRUE(info.eof());
    // Once moveNext has passed the last row, reading a field or moving again throws instead of
    // handing back the old row.
    EXPECT_THROW(info.field("Version"), AdoError);
    EXPECT_THROW(info.moveNext(), AdoError);

    auto cur =
        c.openRecordset("SELECT CurrCode, DocCurrCod FROM OCRN WHERE CurrCode = " + c.textLiteral("CHF"));
    ASSERT_FALSE(cur.eof());
    EXPECT_TRUE(cur.field("DocCurrCod").isNull());
    EXPECT_THROW(cur.field("NoSuchColumn"), AdoError);

    auto doc = c.openRecordset("SELECT DocDate, DocTotal, TrnspCode FROM OINV WHERE DocEntry = 1");
    ASSERT_FALSE(doc.eof());
    EXPECT_EQ(doc.field("DocDate").type(), Variant::Type::Date);
    // Exact equality with dateSerial means the stored day arrives with no time part added.
    EXPECT_EQ(doc.field("DocDate").toDate(), dateSerial(2026, 10, 20));
    EXPECT_EQ(doc.field("DocTotal").type(), Variant::Type::Double);
    EXPECT_EQ(doc.field("TrnspCode").type(), Variant::Type::Integer);

    // Date escapes select the same days as on SQL Server.
    auto range = c.openRecordset(
        "SELECT Count(DocEntry) As N FROM OINV WHERE DocDate Between {d '2026-10-20'} And {d '2026-10-20'}");
    // Both ends of Between are the same day, and the one invoice of that day is counted, so the {d
    // ...} escape matches a date stored with no time.
    EXPECT_EQ(range.field("N").toLong(), 1);

    // A long text arrives whole, in pieces split anywhere.
    auto longText = c.openRecordset("SELECT replace(hex(zeroblob(3000)), '0', 'א') As T");
    // hex(zeroblob(3000)) yields 6000 '0' characters, and each is replaced by a two-byte UTF-8
    // letter, so T is 6000 characters (12000 bytes). The expected string is built the same way,
    // showing that text fetched in several pieces is joined whole.
    std::string expected;
    for (int i = 0; i < 6000; ++i) expected += "א";
    EXPECT_EQ(longText.field("T").toString(), expected);

    // A text literal with a quote in it stays one literal.
    auto q =
        c.openRecordset("SELECT Count(*) As N FROM OCRD WHERE CardName = " + c.textLiteral("x' OR 'a'='a"));
    // textLiteral keeps the quote inside the one literal, so the OR never runs as SQL and no
    // customer matches. Had the quote closed the literal, every row would be counted.
    EXPECT_EQ(q.field("N").toLong(), 0);
}

// Every column that the imports, lists and information pages read, table by
// table; a header or line table appears with the columns of its kind, and the
// draft tables with those of every kind whose drafts they hold.
TEST(AdoDemoCompany, HoldsEveryColumnTheSystemReads) {
    // Columns every document header table is read for; a row appends more where its table has
    // more, such as ", Type" for OPCH.
    const std::string header =
        "DocEntry, DocNum, DocDate, DocDueDate, CardCode, CardName, Address, Address2, StampNum, Comments, "
        "TrackNo, TrnspCode, DocType, NumAtCard, CntctCode, ObjType";
    // Columns every document line table is read for.
    const std::string line =
        "DocEntry, LineNum, ItemCode, Dscription, Quantity, CodeBars, VendorNum, Length1, Width1, Weight1, "
        "SubCatNum, BaseRef, BaseType, BaseEntry, SerialNum, TreeType, BlockNum, WhsCode";
    const struct {
        std::string table, columns;
    } rows[] = {
        {"CINF", "Version"},
        {"OPLN", "ListNum, ListName"},
        {"OITG", "ItmsTypCod, ItmsGrpNam"},
        {"OCRN", "CurrCode, CurrName, ChkName, DocCurrCod"},
        {"OADP", "BitmapPath"},
        {"OITB", "ItmsGrpCod, ItmsGrpNam"},
        {"OMRC", "FirmCode, FirmName"},
        {"OCQG", "GroupCode, GroupName"},
        {"OCRG", "GroupCode, GroupName"},
        {"OCRY", "Code, Name"},
        {"OCST", "Code, Country, Name"},
        {"OSHP", "TrnspCode, TrnspName"},
        {"CUFD", "TableID, FieldID, AliasID, Descr"},
        {"OCRD",
         "CardCode, CardName, CardFName, CardType, GroupCode, FatherCard, LicTradNum, Address, Address2, "
         "ZipCode, City, County, Country, MailAddres, MailZipCod, MailCity, MailCounty, MailCountr, Phone1, "
         "Phone2, Cellular, Fax, E_Mail, Notes, Free_Text, QryGroup1, QryGroup64"},
        {"CRD1", "CardCode, Address, Street, Block, City, ZipCode, County, State, Country"},
        {"OCPR",
         "CntctCode, CardCode, Name, Position, Address, E_MailL, Tel1, Tel2, Cellolar, Fax, Pager, Notes1, "
         "Notes2"},
        {"OITM",
         "ItemCode, ItemName, FrgnName, ItmsGrpCod, FirmCode, CodeBars, SuppCatNum, CardCode, BuyUnitMsr, "
         "NumInBuy, PurPackMsr, PurPackUN, SalUnitMsr, NumInSale, SalPackMsr, SalPackUN, OnHand, FrozenFor, "
         "SWW, PicturName, QryGroup1, QryGroup64"},
        {"ITM1", "ItemCode, PriceList, Price, Currency"},
        {"OSCN", "CardCode, ItemCode, Substitute"},
        {"OSPP", "CardCode, ItemCode, Price, Currency"},
        {"OITT", "Code, TreeType, Qauntity"},
        {"ITT1", "Father, ChildNum, Code, Quantity, Price, Currency"},
        {"OSRI", "ItemCode, SysSerial, SuppSerial, IntrSerial, BatchId, Quantity"},
        {"SRI1", "ItemCode, SysSerial, BaseType, BaseEntry, BaseNum, BaseLinNum"},
        {"OQUT", header},
        {"ORDR", header},
        {"ODLN", header},
        {"ORDN", header},
        {"OINV", header},
        {"ORIN", header},
        {"OPOR", header},
        {"OPDN", header},
        {"ORPD", header},
        {"OIGN", header},
        {"OIGE", header},
        {"ORPC", header},
        {"OPCH", header + ", Type"},
        {"OWTR", "DocEntry, DocNum, DocDate, DocDueDate, CardCode, Descr, TrackNo, TrnspCode"},
        {"ODRF", header + ", Descr, Type"},
        {"OWKO", "OrderNum, OrderDate, Prodctdate, CardCode, Memo, NumInCustm"},
        {"OWOR", "DocEntry, DocNum, PostDate, DueDate, CardCode, Comments"},
        {"QUT1", line},
        {"RDR1", line},
        {"DLN1", line},
        {"RDN1", line},
        {"INV1", line},
        {"RIN1", line},
        {"POR1", line},
        {"PDN1", line},
        {"RPD1", line},
        {"IGN1", line},
        {"IGE1", line},
        {"PCH1", line},
        {"RPC1", line},
        {"DRF1", line},
        {"WTR1", "DocEntry, LineNum, ItemCode, Dscription, Quantity, BlockNum, WhsCode"},
        {"WKO1", "OrderNum, LineID, ItemCode, Descript, Quantity, WhsCode"},
        {"WOR1", "DocEntry, LineNum, ItemCode, PlannedQty, wareHouse"},
    };
    Connection c;
    c.open(demoConn(), 10);
    // Each table is probed with WHERE 1 = 0, so the statement is checked against the schema (a
    // missing table or column throws) while no rows are fetched. Failures are added per table
    // instead of stopping at the first one, so one run lists every gap.
    for (const auto& r : rows) {
        try {
            c.openRecordset("SELECT " + r.columns + " FROM " + r.table + " WHERE 1 = 0");
        } catch (const AdoError& e) {
            ADD_FAILURE() << r.table << ": " << e.what();
        }
    }
}

// Every non-null bar code of the demo items must pass the EAN/UPC check digit. The lengths 13, 8
// and 12 must each appear, among more than 250 codes.
TEST(AdoDemoCompany, EveryCodeOfTheDemoItemsCarriesAValidCheckDigit) {
    Connection c;
    c.open(demoConn(), 10);
    auto rs = c.openRecordset("SELECT ItemCode, CodeBars FROM OITM WHERE CodeBars IS NOT NULL");
    int count = 0, ean13 = 0, ean8 = 0, upca = 0;
    for (; !rs.eof(); rs.moveNext(), ++count) {
        const std::string code = rs.field("CodeBars").toString();
        int sum = 0;
        // n is the count of data digits; the last character is the check digit.
        const size_t n = code.size() - 1;
        // Weights alternate 3 and 1 starting from the rightmost data digit, which fits all three
        // lengths. Example 96385074: data 9638507 with weights 3,1,3,1,3,1,3 sums to 86, and (10 -
        // 6) % 10 = 4, the last digit.
        for (size_t i = 0; i < n; ++i) sum += (code[i] - '0') * ((n - 1 - i) % 2 == 0 ? 3 : 1);
        EXPECT_EQ((10 - sum % 10) % 10, code.back() - '0') << code;
        // A bool adds as 0 or 1, so each length is counted.
        ean13 += code.size() == 13;
        ean8 += code.size() == 8;
        upca += code.size() == 12;
    }
    EXPECT_GT(count, 250);
    EXPECT_GT(ean13, 0);
    EXPECT_GT(ean8, 0);
    EXPECT_GT(upca, 0);
}

// A data source of the user's own ODBC settings, named by the kind-6 string:
// the name reaches the driver as it stands (a braced name is not looked up by
// every driver: the SQLite driver then opens an empty database instead).
TEST(AdoDemoCompany, DataSourceNameOpensTheCompanyItNames) {
    // Writes an ODBC ini with a data source OrviDemoCompany on the SQLite3 driver and the demo
    // file. ODBCINI then points the whole process at it.
    const auto ini = std::filesystem::path(ORVI_BINARY_DIR) / "test_ado_odbc.ini";
    {
        // The stream is scoped so the file is flushed and closed before the connection reads it.
        std::ofstream out(ini);
        out << "[OrviDemoCompany]\nDriver=SQLite3\nDatabase=" << kDemo << "\n";
    }
    setenv("ODBCINI", ini.c_str(), 1);
    Connection c;
    // The DSN form maps to the DataSource engine, not to Sqlite.
    c.open("DSN=OrviDemoCompany;Uid=manager;Pwd=", 10);
    EXPECT_EQ(c.engine(), CompanyEngine::DataSource);
    auto rs = c.openRecordset("SELECT Count(*) As N FROM OITM");
    // As many items as the company file itself holds, opened by its path.
    Connection direct;
    direct.open(demoConn(), 10);
    // The same count through a direct path connection shows the name led to the demo file. An
    // empty database would have no OITM table or a different count.
    EXPECT_EQ(rs.field("N").toLong(),
              direct.openRecordset("SELECT Count(*) As N FROM OITM").field("N").toLong());
    // Rules out two empty results matching each other.
    EXPECT_GT(rs.field("N").toLong(), 0);
    // The driver behind the name decides how text travels and how it is quoted.
    EXPECT_FALSE(c.takesNationalLiterals());
    auto info = c.openRecordset("SELECT CompnyName FROM CINF WHERE CompnyName = " +
                                c.textLiteral("אורות המפרץ סחר והפצה בע\"מ"));
    ASSERT_FALSE(info.eof());
    EXPECT_EQ(info.field("CompnyName").toString(), "אורות המפרץ סחר והפצה בע\"מ");
    // Removed so later tests see the default data sources again; AdoFailures, for example, relies
    // on an unknown DSN being reported as not found.
    unsetenv("ODBCINI");
    // A name that no data source can have is refused rather than cut.
    EXPECT_THROW(toOdbcConnString("DSN={OrviDemoCompany;Database=/tmp/x.db};Uid=;Pwd="), AdoError);
}

// Each failure carries its driver's own text. Cases covered: a missing SQLite file, a closed TCP
// port through FreeTDS, an unknown DSN from the driver manager, a missing column whose Hebrew name
// survives in UTF-8, and a configured driver name that is not installed.
TEST(AdoFailures, EachCarriesTheDriversOwnText) {
    EXPECT_NE(failureText(sqlServer("/nonexistent/company.db", "sa", ""), 10).find("does not exist"),
              std::string::npos);
    EXPECT_NE(failureText(sqlServer("127.0.0.1," + std::to_string(adotest::closedPort()), "sa", "x"), 5)
                  .find("[FreeTDS]"),
              std::string::npos);
    EXPECT_NE(failureText("DSN=NoSuchCompanySource;Uid=sa;Pwd=", 5).find("Data source name not found"),
              std::string::npos);
    // A driver speaking UTF-8 has its Hebrew kept in the text.
    Connection demo;
    demo.open(demoConn(), 10);
    try {
        // The query must fail; the error text has to contain the column name exactly as written.
        demo.openRecordset("SELECT U_צבע FROM OITM");
        ADD_FAILURE() << "a missing column was read";
    } catch (const AdoError& e) {
        EXPECT_NE(std::string(e.what()).find("no such column: U_צבע"), std::string::npos) << e.what();
    }
    OdbcDrivers missing;
    missing.sqlServer = "NoSuchOdbcDriver";
    // The configured driver name must appear in the error, so a wrong setting is visible to the
    // user.
    EXPECT_NE(failureText(sqlServer("srv", "sa", "x"), 5, missing).find("NoSuchOdbcDriver"),
              std::string::npos);
}

// A server from adotest::SilentServer gives no login reply. With a login timeout of 2 s, open must
// fail with "Timeout expired" after at least 1.5 s (the timeout is honoured, not cut short) and
// well before 15 s (it does not hang).
TEST(AdoFailures, ServerThatDoesNotAnswerFailsWithinTheLoginTimeout) {
    adotest::SilentServer server;
    const auto start = std::chrono::steady_clock::now();
    const std::string text =
        failureText(sqlServer("127.0.0.1," + std::to_string(server.port()), "sa", "x"), 2);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_NE(text.find("Timeout expired"), std::string::npos) << text;
    EXPECT_GE(seconds, 1.5);
    EXPECT_LT(seconds, 15.0);
}

// The caller braces the password so ";" and "=" stay inside it. The server must receive p;w}d=1,
// with the doubled brace made single, and the server's login failure text must be passed up.
TEST(AdoFailures, WrongPasswordGivesTheServersLoginMessageAndTheValuesArriveWhole) {
    adotest::RefusingServer server;
    const std::string text =
        failureText(sqlServer("127.0.0.1," + std::to_string(server.port()), "sa", "{p;w}}d=1}"), 5);
    EXPECT_NE(text.find("Login failed for user 'sa'."), std::string::npos) << text;
    EXPECT_EQ(server.lastUser(), "sa");
    EXPECT_EQ(server.lastPassword(), "p;w}d=1");
}

// Through FreeTDS, takesNationalLiterals is true, so textLiteral produces N'...' as the captured
// query shows. The rows check 32-bit integers, doubles, dates with a time part, a 1500-character
// Hebrew note arriving whole, a negative number and a NULL.
TEST(AdoSqlServer, RowsThroughFreeTdsKeepHebrewNullsNumbersAndDates) {
    adotest::QueryServer server;
    Connection c;
    c.open(sqlServer("127.0.0.1," + std::to_string(server.port()), "sa", "pw"), 5);
    EXPECT_TRUE(c.takesNationalLiterals());
    auto rs =
        c.openRecordset("SELECT Name, Qty, Price, DocDate, Note FROM T WHERE Name = " + c.textLiteral("חלב"));
    EXPECT_EQ(server.lastQuery(), "SELECT Name, Qty, Price, DocDate, Note FROM T WHERE Name = N'חלב'");
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.field("name").toString(), "גבינה לבנה 5%");
    // "QTY" finds column Qty regardless of case, and the value must equal a 32-bit integer Variant
    // of 12.
    EXPECT_EQ(rs.field("QTY"), Variant(int32_t{12}));
    EXPECT_EQ(rs.field("Price"), Variant(9.9));
    EXPECT_EQ(rs.field("DocDate").type(), Variant::Type::Date);
    EXPECT_DOUBLE_EQ(rs.field("DocDate").toDate(), dateSerial(2026, 10, 20) + timeSerial(10, 0, 0));
    std::string longNote;
    for (int i = 0; i < 1500; ++i) longNote += "ש";
    EXPECT_EQ(rs.field("Note").toString(), longNote);
    rs.moveNext();
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.field("Name").toString(), "Milk");
    EXPECT_EQ(rs.field("Qty").toLong(), -3);
    EXPECT_DOUBLE_EQ(rs.field("DocDate").toDate(), dateSerial(1900, 1, 1) + timeSerial(10, 0, 0));
    EXPECT_TRUE(rs.field("Note").isNull());
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
}

// commandTimeout defaults to 30 s and is set to 2 s before open. The one-hour WAITFOR must then
// throw after 1.5 s to 15 s.
TEST(AdoSqlServer, QueryThatGetsNoAnswerFailsWithinTheCommandTimeout) {
    adotest::QueryServer server;
    Connection c;
    EXPECT_EQ(c.commandTimeout(), 30);
    c.setCommandTimeout(2);
    c.open(sqlServer("127.0.0.1," + std::to_string(server.port()), "sa", "pw"), 5);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(c.openRecordset("WAITFOR DELAY '01:00:00'"), AdoError);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(seconds, 1.5);
    EXPECT_LT(seconds, 15.0);
}

// The query server sends one row and then an overflow error for the next. moveNext throws with the
// server's text. After that the recordset is at eof and field throws, so a loop that catches the
// error and keeps calling moveNext ends instead of reading the first row again.
TEST(AdoSqlServer, RowThatFailsToArriveEndsTheRecordsetInsteadOfRepeatingThePreviousRow) {
    adotest::QueryServer server;
    Connection c;
    c.open(sqlServer("127.0.0.1," + std::to_string(server.port()), "sa", "pw"), 5);
    auto rs = c.openRecordset("SELECT Name, Qty FROM T WHERE OVERFLOW = 1");
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.field("Qty").toLong(), 12);
    try {
        rs.moveNext();
        ADD_FAILURE() << "the failed row was not reported";
    } catch (const AdoError& e) {
        EXPECT_NE(std::string(e.what()).find("Arithmetic overflow"), std::string::npos) << e.what();
    }
    // A reader that goes on after the error finds no current row, not the
    // first row a second time, and its loop ends.
    EXPECT_TRUE(rs.eof());
    EXPECT_THROW(rs.field("Qty"), AdoError);
}
