// Every document kind of the shipped main database, and the drafts of every
// kind the demo company has drafts of, read with rich options: each row of
// the temporary tables equals what this test's own query of the demo company
// gives.
#include <gtest/gtest.h>

#include "tests/control/import/DocImportFixture.h"

namespace orvi {
namespace {

using test::SqlRows;

// The company columns of a kind, as the column table by kind names them.
struct KindColumns {
    // Kind number of the document; a plain read files it under this number as WizFileID and
    // DocType, while a draft read files it under WizFileID 100.
    int16_t kind;
    const char *head, *lines;
    // Object type of the kind; it filters ODRF.ObjType for drafts and SRI1.BaseType for serials,
    // and it is the expected ObjType of headers and lines.
    int objType;
    // Header column names; kind 16 replaces all four, and kind 17 replaces the two dates.
    const char *key = "DocEntry", *num = "DocNum", *date = "DocDate", *due = "DocDueDate";
    bool contact = true, stamp = true;
    const char* comments = "Comments";
    bool track = true, trnsp = true;
    const char* docType = "DocType";
    const char* numAtCard = "NumAtCard";
    bool cardFromPartner = false;  // card name from OCRD (the kind's card-name table, or always for 17)
    const char *lineNum = "LineNum", *dscr = "L.Dscription";
    bool lineDetails =
        true;  // VendorNum, CodeBars, SerialNum, TreeType, dimensions, SubCatNum, base document
    // Whether the lines have a BlockNum column; it is expected only when the setup's version is at
    // least 1.
    bool block = true;
    // Line quantity and warehouse columns; only kind 17 names others.
    const char *qty = "Quantity", *whs = "WhsCode";
};

// Entries keep their table order, so kinds[12] is kind 13 and kinds[15] is kind 17; there is no
// kind 15. Other tests index into this list by position.
std::vector<KindColumns> AllKinds() {
    std::vector<KindColumns> k = {
        {1, "OQUT", "QUT1", 23},   {2, "ORDR", "RDR1", 17},  {3, "ODLN", "DLN1", 15},
        {4, "ORDN", "RDN1", 16},   {5, "OINV", "INV1", 13},  {6, "ORIN", "RIN1", 14},
        {7, "OPOR", "POR1", 22},   {8, "OPDN", "PDN1", 20},  {9, "ORPD", "RPD1", 21},
        {10, "OIGN", "IGN1", 59},  {11, "OIGE", "IGE1", 60}, {12, "OWTR", "WTR1", 67},
        {13, "OPCH", "PCH1", 18},  {14, "ORPC", "RPC1", 19}, {16, "OWKO", "WKO1", 68},
        {17, "OWOR", "WOR1", 202},
    };
    // Start from the defaults and override only what differs; an emptied name makes the queries
    // select NULL or skip that filter.
    for (KindColumns& c : k) {
        // Kinds 10 and 11 have no NumAtCard, so their expected NumAtCard is NULL.
        if (c.kind == 10 || c.kind == 11) c.numAtCard = "";
        // Kind 12 has no contact, stamp or line details, keeps its comment in Descr, and has no
        // type or NumAtCard column.
        if (c.kind == 12) {
            c.contact = c.stamp = c.lineDetails = false;
            c.comments = "Descr";
            c.docType = c.numAtCard = "";
        }
        // Kind 16 uses OrderNum as both key and number, and LineID as the line number. It takes
        // its card name from OCRD.
        if (c.kind == 16) {
            c.key = c.num = "OrderNum";
            c.date = "OrderDate";
            c.due = "Prodctdate";
            c.contact = c.stamp = c.track = c.trnsp = c.lineDetails = c.block = false;
            c.comments = "Memo";
            c.docType = "";
            c.numAtCard = "NumInCustm";
            c.lineNum = "LineID";
            c.cardFromPartner = true;
            c.dscr = "L.Descript";
        }
        // Kind 17 reads planned quantity and wareHouse, and names its lines by the item's name
        // from OITM.
        if (c.kind == 17) {
            c.date = "PostDate";
            c.due = "DueDate";
            c.contact = c.stamp = c.track = c.trnsp = c.lineDetails = c.block = false;
            c.docType = c.numAtCard = "";
            c.cardFromPartner = true;
            c.dscr = "I.ItemName";
            c.qty = "PlannedQty";
            c.whs = "wareHouse";
        }
    }
    return k;
}

bool HasColumn(const std::string& table, const std::string& column) {
    return test::SqlValue(test::demoCompanyFile(), "SELECT count(*) FROM pragma_table_info('" + table +
                                                       "') WHERE name = '" + column + "'") == "1";
}

// How the test reads: rich options unless a case changes them.
struct ReadSetup {
    // Version 4 and address source 3 are the rich defaults. Lower versions turn off TrackNo (below
    // 3) and BlockNum (below 1).
    int16_t version = 4;
    int16_t addressFrom = 3;
    bool draft = false;
};

// Always yields one column, so both SELECTs keep their column positions when a kind lacks a field.
std::string S(bool on, const std::string& expr) {
    return on ? expr : "NULL";
}

// The documents the import must keep: in the three months, of type I where
// the kind has a type column, with at least one line of a known item.
std::string HeaderCondition(const KindColumns& k, const ReadSetup& s) {
    // Drafts of every kind share DRF1 and ODRF.
    const std::string lines = s.draft ? "DRF1" : k.lines;
    // At version 0 or below, invoices (kind 13) are filtered on a column named Type instead of
    // docType.
    const std::string typeCol = (k.kind == 13 && s.version <= 0) ? "Type" : k.docType;
    std::string w = std::string(" WHERE H.") + k.date + " BETWEEN '2026-10-01' AND '2026-12-31'";
    if (!typeCol.empty()) w += " AND H." + typeCol + " = 'I'";
    // Draft kinds share ODRF, so only ObjType tells them apart.
    if (s.draft) w += " AND H.ObjType = " + std::to_string(k.objType);
    // A header is kept only if at least one line has a non-blank ItemCode that exists in OITM.
    w += " AND EXISTS (SELECT 1 FROM " + lines + " L JOIN OITM I ON I.ItemCode = L.ItemCode WHERE L." +
         k.key + " = H." + k.key + " AND trim(L.ItemCode) <> '')";
    return w;
}

// The column order must match ActualHeaders exactly, because the rows are compared as whole
// strings.
std::string ExpectedHeaders(const KindColumns& k, const ReadSetup& s) {
    const std::string head = s.draft ? "ODRF" : k.head;
    const int wiz = s.draft ? 100 : k.kind;
    // The card name comes from OCRD (C) for kinds marked cardFromPartner, and otherwise from the
    // header (H).
    const std::string ca = k.cardFromPartner ? "C" : "H";
    // Mirrors RichOptions, which maps U_Driver to PRM01 only when the head table has it. Without
    // this, the two sides would differ in PRM01.
    const bool driver = HasColumn(head, "U_Driver");
    const bool track = k.track && s.version >= 3;
    std::string address = "NULL", city = "NULL";
    // Any source other than 1 to 4, such as 0, leaves both Address and City NULL.
    switch (s.addressFrom) {
        case 1:
            // A bare CR becomes CR LF, so "A\rB" is expected as "A\r\nB".
            address = "nullif(replace(trim(" + ca + ".Address), char(13), char(13, 10)), '')";
            city = "nullif(trim(C.City), '')";
            break;
        case 2:
            // Kind 17 takes its second address from MailAddres; every other kind uses Address2.
            address = "nullif(replace(trim(" + ca + "." + (k.kind == 17 ? "MailAddres" : "Address2") +
                      "), char(13), char(13, 10)), '')";
            city = "nullif(trim(C.City), '')";
            break;
        case 3:
            // The card address and trimmed city are joined by CR LF. For example, 'Main St' with
            // city ' Town ' gives "Main St\r\nTown". A blank city gives the address alone, and an
            // empty address gives NULL.
            address =
                "CASE WHEN coalesce(C.Address, '') = '' THEN NULL WHEN coalesce(trim(C.City), '') = '' THEN "
                "C.Address ELSE C.Address || char(13, 10) || trim(C.City) END";
            city = "nullif(trim(C.City), '')";
            break;
        case 4:
            address =
                "CASE WHEN coalesce(C.MailAddres, '') = '' THEN NULL WHEN coalesce(trim(C.MailCity), '') = "
                "'' THEN C.MailAddres ELSE C.MailAddres || char(13, 10) || trim(C.MailCity) END";
            city = "nullif(trim(C.MailCity), '')";
            break;
    }
    // For Boxes, the stamp is cast to an integer only when it is non-empty and matches no
    // non-digit: '12' gives 12, while '12a' gives NULL. StampNum falls back to '1'.
    const std::string stamp = "trim(H.StampNum)";
    // Number is the key and Reference1 the document number. Dates are day counts from julian day
    // 2415018.5. AccountKey prefers the father card, and double quotes become single quotes.
    // Quotes and commas are removed from CardName. Copies, TotalCrates and Include are 1, 1 and
    // -1. IsDraft is -1 only for drafts.
    std::string sql =
        "SELECT " + std::to_string(wiz) + ", H." + k.key + ", " + std::to_string(k.kind) + ", H." + k.num +
        ", julianday(H." + k.date + ") - 2415018.5, julianday(H." + k.due +
        ") - 2415018.5, replace(coalesce(nullif(trim(C.FatherCard), ''), nullif(trim(H.CardCode), "
        "'')), '\"', ''''), replace(nullif(trim(H.CardCode), ''), '\"', ''''), "
        "nullif(replace(replace(replace(trim(" +
        ca + ".CardName), '''', ''), '\"', ''), ',', ''), ''), " + address + ", " + city +
        ", nullif(trim(C.Phone1), ''), nullif(trim(C.Phone2), ''), 1, 1, -1, " + std::to_string(k.objType) +
        ", " + S(*k.numAtCard, std::string("nullif(trim(H.") + k.numAtCard + "), '')") + ", " +
        (s.draft ? "-1" : "0") + ", " +
        (k.stamp ? "coalesce(nullif(" + stamp + ", ''), '1')" : std::string("'1'")) + ", " +
        S(track, "nullif(trim(H.TrackNo), '')") + ", " +
        S(k.stamp, "CASE WHEN " + stamp + " <> '' AND " + stamp + " NOT GLOB '*[^0-9]*' THEN CAST(" + stamp +
                       " AS INTEGER) END") +
        ", " + S(k.trnsp, "H.TrnspCode") + ", " + S(k.trnsp, "nullif(trim(S.TrnspName), '')");
    // Contact fields come from OCPR and are NULL for kinds without a contact.
    for (const char* f : {"Name", "Tel1", "Tel2", "Notes1", "Cellolar"})
        sql += ", " + S(k.contact, std::string("nullif(trim(P.") + f + "), '')");
    sql += ", " + S(true, std::string("nullif(trim(H.") + k.comments + "), '')");
    // PRM01 and PRM02 mirror the header and card fields that RichOptions asks for.
    sql += ", " + S(driver, "nullif(trim(H.U_Driver), '')") + ", nullif(trim(C.U_Region), '')";
    // Left joins keep headers whose card, shipping type or contact is missing, with NULLs in those
    // columns.
    sql += " FROM " + head + " H LEFT JOIN OCRD C ON C.CardCode = H.CardCode";
    if (k.trnsp) sql += " LEFT JOIN OSHP S ON S.TrnspCode = H.TrnspCode";
    if (k.contact) sql += " LEFT JOIN OCPR P ON P.CntctCode = H.CntctCode";
    // The key is what the read stores as Number, so this order matches ActualHeaders' ORDER BY
    // Number.
    return sql + HeaderCondition(k, s) + " ORDER BY H." + k.key;
}

// A CASE over the base type returns the base document's DocNum from its own head table; type 0
// reads ODRF. A type not listed yields NULL.
std::string BaseDocNum() {
    std::string s = "CASE L.BaseType";
    for (auto [type, table] : std::vector<std::pair<int, const char*>>{{13, "OINV"},
                                                                       {14, "ORIN"},
                                                                       {15, "ODLN"},
                                                                       {16, "ORDN"},
                                                                       {17, "ORDR"},
                                                                       {18, "OPCH"},
                                                                       {19, "ORPC"},
                                                                       {20, "OPDN"},
                                                                       {21, "ORPD"},
                                                                       {22, "OPOR"},
                                                                       {23, "OQUT"},
                                                                       {59, "OIGN"},
                                                                       {60, "OIGE"},
                                                                       {67, "OWTR"},
                                                                       {0, "ODRF"}})
        s += " WHEN " + std::to_string(type) + " THEN (SELECT DocNum FROM " + table +
             " WHERE DocEntry = L.BaseEntry)";
    return s + " END";
}

std::string ExpectedLines(const KindColumns& k, const ReadSetup& s) {
    const std::string head = s.draft ? "ODRF" : k.head, lines = s.draft ? "DRF1" : k.lines;
    const int wiz = s.draft ? 100 : k.kind;
    const bool d = k.lineDetails;
    // A NULL quantity counts as 0 and fills both Quantity and BalanceQty; SuppliedQty is always 0.
    const std::string q = std::string("coalesce(L.") + k.qty + ", 0)";
    // Set only for base types of 0 or more. For example, type 17 with BaseEntry 5 gives ORDR entry
    // 5's DocNum as text, and an unlisted type gives '0'. BaseRef falls back to this value when it
    // is empty.
    const std::string baseRef2 =
        "CASE WHEN L.BaseType >= 0 THEN CAST(coalesce(" + BaseDocNum() + ", 0) AS TEXT) END";
    // Number and HeadNumber both hold the key, and ChildNum is -1. Include is 0 for TreeType 'S',
    // otherwise -1. Copies is min(abs(round(q)), 999): 2.6 gives 3, -4 gives 4 and 1500 gives 999.
    // GrpCopies is 3 when QryGroup5 is 'Y', mirroring RichOptions, and SubPackUN is 1.
    std::string sql =
        "SELECT " + std::to_string(wiz) + ", L." + k.key + ", L." + k.key + ", L." + k.lineNum +
        ", -1, trim(L.ItemCode), nullif(trim(" + k.dscr + "), ''), " + q + ", 0, " + q + ", " +
        (d ? "CASE WHEN L.TreeType = 'S' THEN 0 ELSE -1 END" : std::string("-1")) + ", min(abs(round(" + q +
        ")), 999), CASE WHEN I.QryGroup5 = 'Y' THEN 3 ELSE -1 END, " + S(d, "nullif(trim(L.SerialNum), '')") +
        ", " + S(k.block && s.version >= 1, "nullif(trim(L.BlockNum), '')") + ", " +
        S(d, "nullif(L.SubCatNum, '')") + ", " + S(d, "nullif(L.CodeBars, '')") + ", " +
        S(d, "nullif(L.VendorNum, '')") + ", " + S(d, "L.Length1") + ", " + S(d, "L.Width1") + ", " +
        S(d, "L.Weight1") + ", " + S(d, baseRef2) + ", " +
        S(d, "coalesce(nullif(L.BaseRef, ''), " + baseRef2 + ")") + ", " +
        S(HasColumn(lines, "U_LotRemark"), "nullif(trim(L.U_LotRemark), '')") +
        ", nullif(trim(I.ItemName), ''), " + std::to_string(k.objType) + ", nullif(L." + k.whs + ", ''), 1";
    // The inner join with OITM drops lines whose item is unknown, just as the header condition
    // requires.
    sql += " FROM " + lines + " L JOIN OITM I ON I.ItemCode = L.ItemCode JOIN " + head + " H ON H." + k.key +
           " = L." + k.key;
    std::string cond = HeaderCondition(k, s);
    return sql + cond + " AND trim(L.ItemCode) <> '' ORDER BY L." + k.key + ", L." + k.lineNum;
}

// Serials whose SRI1 base is a kept header of this kind; both Number and SysSerial hold SysSerial.
// For drafts, the appended " AND 0" makes the expected set empty.
std::string ExpectedSerials(const KindColumns& k, const ReadSetup& s) {
    const std::string head = s.draft ? "ODRF" : k.head;
    return "SELECT " + std::to_string(s.draft ? 100 : k.kind) +
           ", S.BaseEntry, S.BaseLinNum, S.SysSerial, S.SysSerial, nullif(O.SuppSerial, ''), "
           "nullif(O.IntrSerial, ''), nullif(O.BatchId, ''), 1, 1, -1 FROM OSRI O JOIN SRI1 S ON S.ItemCode "
           "= "
           "O.ItemCode AND S.SysSerial = O.SysSerial WHERE S.BaseType = " +
           std::to_string(k.objType) +
           " AND trim(coalesce(O.ItemCode, '')) <> '' AND S.BaseEntry IN (SELECT H." + k.key + " FROM " +
           head + " H" + HeaderCondition(k, s) + ")" + (s.draft ? " AND 0" : "") +
           " ORDER BY S.BaseEntry, S.BaseLinNum, S.SysSerial";
}

std::string ActualHeaders(int wiz, int kind) {
    return "SELECT WizFileID, Number, DocType, Reference1, DocDate, DocDueDate, AccountKey, OrigAccKey, "
           "CardName, "
           "Address, City, Phone1, Phone2, Copies, TotalCrates, Include, ObjType, NumAtCard, IsDraft, "
           "StampNum, "
           "TrackNo, Boxes, TrnspCode, TrnspName, CntctName, CntctTel1, CntctTel2, CntctNotes1, CntctMobile, "
           "Comments, PRM01, PRM02 FROM tTempDocHeaders WHERE WizFileID = " +
           std::to_string(wiz) + " AND DocType = " + std::to_string(kind) + " ORDER BY Number";
}

// Lines and serials have no DocType, so they are picked through their headers. This matters most
// for drafts, where every kind shares WizFileID 100.
std::string OfKind(int wiz, int kind) {
    return " WHERE WizFileID = " + std::to_string(wiz) +
           " AND HeadNumber IN (SELECT Number FROM tTempDocHeaders WHERE WizFileID = " + std::to_string(wiz) +
           " AND DocType = " + std::to_string(kind) + ")";
}

std::string ActualLines(int wiz, int kind) {
    return "SELECT WizFileID, Number, HeadNumber, LineNum, ChildNum, ItemKey, ItemName, Quantity, "
           "SuppliedQty, "
           "BalanceQty, Include, Copies, GrpCopies, SerialNum, BlockNum, AlterNum, CodeBars, VendorNum, "
           "Length1, "
           "Width1, Weight1, BaseRef2, BaseRef, PRM03, PRM05, ObjType, Warehouse, SubPackUN FROM "
           "tTempDocLines" +
           OfKind(wiz, kind) + " ORDER BY HeadNumber, LineNum";
}

std::string ActualSerials(int wiz, int kind) {
    return "SELECT WizFileID, HeadNumber, LineNum, Number, SysSerial, SuppSerial, IntrSerial, BatchID, "
           "Quantity, "
           "Copies, Include FROM tTempLineSerials" +
           OfKind(wiz, kind) + " ORDER BY HeadNumber, LineNum, SysSerial";
}

// Rich options: boxes from the stamp, copies by item property 5, header,
// card and line user fields where the kind's tables have the columns, one of
// them a sub-select.
DocImportOptions RichOptions(const KindColumns& k, bool draft) {
    // BoxesFrom 0 reads boxes from the stamp. ItmCopyGroup 5 and GroupCopies "3" are what
    // ExpectedLines mirrors as GrpCopies 3 for items whose QryGroup5 is 'Y'.
    DocImportOptions o;
    o.ReadBoxes = true;
    o.BoxesFrom = 0;
    o.CopyByItmGrp = true;
    o.CopyGroupIndex = 4;
    o.ItmCopyGroup = 5;
    o.GroupCopies = "3";
    // The same HasColumn checks as the expected queries, so both sides agree on which PRM columns
    // are filled.
    if (HasColumn(draft ? "ODRF" : k.head, "U_Driver")) o.HeaderFields.push_back({"U_Driver", "PRM01"});
    o.CardFields.push_back({"U_Region", "PRM02"});
    if (HasColumn(draft ? "DRF1" : k.lines, "U_LotRemark")) o.LineFields.push_back({"U_LotRemark", "PRM03"});
    // The sub-select refers to the line alias L; its expected value is the line's I.ItemName as
    // PRM05.
    o.LineFields.push_back({"(Select I2.ItemName From OITM I2 Where I2.ItemCode = L.ItemCode)", "PRM05"});
    return o;
}

class ReadEveryKind : public test::DocImportTest {
protected:
    // Reads one kind with the given setup and compares headers, lines and serials with the demo
    // company's own queries.
    void Check(const KindColumns& k, const ReadSetup& s) {
        const int wiz = s.draft ? 100 : k.kind;
        DocReadArgs a = Args(k.kind);
        a.SBOVer = s.version;
        a.AddressFrom = s.addressFrom;
        a.Drafts = s.draft;
        a.FastWay = true;
        a.AppendCity = true;
        a.ReadSerials = true;
        // Only draft reads keep the scan position; the draft test then checks FromIndx(100).
        a.KeepScanPos = s.draft;
        const DocReadResult r = Read(a, RichOptions(k, s.draft));
        const auto heads = Demo(ExpectedHeaders(k, s));
        // A kind with no qualifying document would make the comparisons below pass on empty sets.
        ASSERT_FALSE(heads.empty()) << k.kind;
        EXPECT_EQ(Temp(ActualHeaders(wiz, k.kind)), heads) << "kind " << k.kind;
        EXPECT_EQ(Temp(ActualLines(wiz, k.kind)), Demo(ExpectedLines(k, s))) << "kind " << k.kind;
        EXPECT_EQ(Temp(ActualSerials(wiz, k.kind)), Demo(ExpectedSerials(k, s))) << "kind " << k.kind;
        EXPECT_EQ(r.Scope.Kind, wiz);
        EXPECT_EQ(r.Scope.HeadTable, s.draft ? "ODRF" : k.head);
        // The message, which reads front(), is built only when the check fails, so an empty list
        // is never read.
        EXPECT_TRUE(progress.questions.empty()) << progress.questions.front().second;
        // Cleared so that the next Check in the same test starts with no questions.
        progress.questions.clear();
    }
};

TEST_F(ReadEveryKind, EveryKindOfTheMainDatabase) {
    const auto kinds = AllKinds();
    // Every WizFileID other than 100 in the main database must have one entry here. An added kind
    // fails this count.
    ASSERT_EQ(
        kinds.size(),
        test::SqlRows(mainDb.string(), "SELECT WizFileID FROM tWizFiles WHERE WizFileID <> 100").size());
    for (const KindColumns& k : kinds) Check(k, {});
    // The comparison met every kind of value, not only Nulls.
    for (const char* field : {"Address", "City", "AccountKey", "StampNum", "TrackNo", "Boxes", "TrnspName",
                              "CntctName", "NumAtCard", "Comments", "PRM01", "PRM02"}) {
        // Each listed column has at least one non-NULL value, so the equality above was not met by
        // NULLs alone.
        EXPECT_NE(Temp(std::string("SELECT count(*) FROM tTempDocHeaders WHERE ") + field + " IS NOT NULL"),
                  std::vector<std::string>{"0"})
            << field;
    }
    for (const char* field : {"SerialNum", "BlockNum", "AlterNum", "CodeBars", "VendorNum", "Length1",
                              "BaseRef2", "BaseRef", "PRM03", "PRM05", "Warehouse"}) {
        EXPECT_NE(Temp(std::string("SELECT count(*) FROM tTempDocLines WHERE ") + field + " IS NOT NULL"),
                  std::vector<std::string>{"0"})
            << field;
    }
    // At least one line got the group copies, and at least one was excluded as a TreeType 'S'
    // line.
    EXPECT_NE(Temp("SELECT count(*) FROM tTempDocLines WHERE GrpCopies = 3"), std::vector<std::string>{"0"});
    EXPECT_NE(Temp("SELECT count(*) FROM tTempDocLines WHERE Include = 0"), std::vector<std::string>{"0"});
    // Rows come back as fields joined by '|', with <null> for NULL.
    EXPECT_EQ(Temp("SELECT SuppSerial, IntrSerial, BatchID FROM tTempLineSerials WHERE SysSerial = 900001"),
              std::vector<std::string>{"<null>|<null>|LOT-2611-A"});
    EXPECT_GT(Temp("SELECT RecID FROM tTempLineSerials").size(), 100u);
    // Headers whose lines name no item, or a blank one, are gone.
    EXPECT_EQ(Temp("SELECT Number FROM tTempDocHeaders WHERE WizFileID = 1 AND Number > 12"),
              std::vector<std::string>{});
}

// Kinds without drafts in ODRF are skipped; ObjType is compared as text.
TEST_F(ReadEveryKind, TheDraftsOfEveryKindThatHasThem) {
    int passes = 0;
    for (const KindColumns& k : AllKinds()) {
        if (Demo("SELECT 1 FROM ODRF WHERE ObjType = '" + std::to_string(k.objType) + "'").empty()) continue;
        Check(k, {.draft = true});
        ++passes;
    }
    // Exactly six kinds have drafts in the demo company.
    EXPECT_EQ(passes, 6);
    // Each draft pass kept the drafts' one scan position for the preparation to move once.
    EXPECT_EQ(FromIndx(100), "0/0");
    // Draft 4 of an invoice has an entry whose posted invoice has serial numbers: none are taken.
    EXPECT_FALSE(Demo("SELECT 1 FROM SRI1 WHERE BaseType = 13 AND BaseEntry = 4").empty());
    // The draft header is read, yet it brings no serials, because draft reads take none.
    EXPECT_FALSE(Temp("SELECT 1 FROM tTempDocHeaders WHERE WizFileID = 100 AND Number = 4").empty());
    EXPECT_TRUE(Temp("SELECT 1 FROM tTempLineSerials").empty());
}

// At version 0, the invoice filter uses the Type column, TrackNo is expected NULL (below 3), and
// BlockNum is expected NULL (below 1).
TEST_F(ReadEveryKind, Kind13AtVersion0) {
    Check(AllKinds()[12], {.version = 0});
    // Guards the position used above against a change in AllKinds' order.
    EXPECT_EQ(AllKinds()[12].kind, 13);
}

TEST_F(ReadEveryKind, EachAddressSource) {
    // Separate kinds keep the reads apart in one database.
    const auto kinds = AllKinds();
    // Each read uses another kind and so another WizFileID, so the rows of different sources do
    // not mix.
    Check(kinds[0], {.addressFrom = 0});
    Check(kinds[1], {.addressFrom = 1});
    Check(kinds[2], {.addressFrom = 2});
    Check(kinds[3], {.addressFrom = 4});
    // Kind 17's source 2 reads the card's MailAddres.
    Check(kinds[15], {.addressFrom = 2});  // the production order's mailing address
    // No address source: no address and no city.
    EXPECT_EQ(
        Temp("SELECT count(*) FROM tTempDocHeaders WHERE WizFileID = 1 AND (Address IS NOT NULL OR City IS "
             "NOT NULL)"),
        std::vector<std::string>{"0"});
}

}  // namespace
}  // namespace orvi
