// The import's working values from the card's options, and its queries as text.
#include <gtest/gtest.h>

#include "control/data/OperationError.h"
#include "control/import/DocImportOptions.h"
#include "control/import/DocQueries.h"

namespace orvi {
namespace {

TEST(DocImportOptions, WorkingValuesFromTheCardsTexts) {
    // Text that is not a number, or no text at all, falls back to one copy.
    EXPECT_EQ(Line0CopiesOf("abc"), "1");
    EXPECT_EQ(Line0CopiesOf(""), "1");
    EXPECT_EQ(Line0CopiesOf("3"), "3");
    // A single document needs both numbers given and equal, so two empty boxes do not count.
    EXPECT_TRUE(SingleDocOf("1005", "1005"));
    EXPECT_FALSE(SingleDocOf("", ""));
    EXPECT_FALSE(SingleDocOf("1005", "1006"));
    EXPECT_EQ(GroupCopiesOf("3"), 3);
    // 2.5 gives 2, so the fraction is dropped. Text gives 1, and 40000 is refused with an options
    // error.
    EXPECT_EQ(GroupCopiesOf("2.5"), 2);
    EXPECT_EQ(GroupCopiesOf("x"), 1);
    EXPECT_THROW(GroupCopiesOf("40000"), OptionsError);
    // An empty number stays empty whatever the prefix. The prefix is joined as text, so 17 and 005
    // give 17005 with the zeros kept.
    EXPECT_EQ(DocNumberWithPrefix("A", ""), "");
    EXPECT_EQ(DocNumberWithPrefix("17", "005"), "17005");
}

TEST(DocImportOptions, WarehouseOnlyWithAWarehouse) {
    DocImportOptions o;
    o.OnlyWH = true;
    // A warehouse of only spaces turns the option off. Otherwise the code is trimmed, so " 01 "
    // filters on 01.
    o.WH = "  ";
    EXPECT_FALSE(ResolveDocImportOptions(o, 2, 4).OnlyWH);
    o.WH = " 01 ";
    const DocImportValues v = ResolveDocImportOptions(o, 2, 4);
    EXPECT_TRUE(v.OnlyWH);
    EXPECT_EQ(v.WhsFilter, "01");
}

TEST(DocImportOptions, BoxesColumnBySource) {
    struct Case {
        int16_t from, version;
        const char* typed;
        int16_t kind;
        const char* column;
    };
    // Source -1 or 0 reads the stamp column, and 1 reads the tracking column, which version 2
    // lacks. Source 2 takes the typed name trimmed, and 3 gives none. Kinds 12 and 16 give none
    // where they lack the stamp and tracking columns.
    for (const Case& c :
         {Case{-1, 4, "", 2, "StampNum"}, Case{0, 4, "", 2, "StampNum"}, Case{1, 4, "", 2, "TrackNo"},
          Case{1, 2, "", 2, ""}, Case{2, 4, " U_Boxes ", 2, "U_Boxes"}, Case{3, 4, "", 2, ""},
          Case{0, 4, "", 12, ""}, Case{1, 4, "", 16, ""}}) {
        DocImportOptions o;
        o.ReadBoxes = true;
        o.BoxesFrom = c.from;
        o.BoxesFld = c.typed;
        EXPECT_EQ(ResolveDocImportOptions(o, c.kind, c.version).BoxesCol, c.column)
            << c.from << "/" << c.version;
    }
    // With ReadBoxes left off, no column is chosen, even for a source that would otherwise give
    // one.
    DocImportOptions off;
    off.BoxesFrom = 0;
    EXPECT_EQ(ResolveDocImportOptions(off, 2, 4).BoxesCol, "");
}

DocImportValues Values(int16_t kind, int16_t version) {
    // These are working values from default options, for tests that need only a kind and a
    // version.
    return ResolveDocImportOptions({}, kind, version);
}

TEST(DocQueries, CountQuery) {
    // Kind 16's names drive the count: it counts OrderNum, starts the condition at OrderNum >= 0
    // and appends the passed filter after it.
    EXPECT_EQ(
        BuildDocCountQuery(FillSBODocFieldNames(16, 4), "OWKO", " AND H.OrderNum >= 3"),
        "SELECT Count(H.OrderNum) As DocCount FROM OWKO H LEFT JOIN OCRD C ON C.CardCode = H.CardCode WHERE "
        "H.OrderNum >= 0 AND H.OrderNum >= 3");
}

TEST(DocQueries, HeaderQueryOfAnOrdinaryKind) {
    DocImportOptions o;
    o.ReadBoxes = true;
    // ReadBoxes on with the default source picks StampNum, so the stamp column appears a second
    // time under the name Boxes.
    const DocImportValues v = ResolveDocImportOptions(o, 2, 4);
    // Header fields get the H. prefix with their caption as alias, while card fields go in as
    // written. Address source 4 reads MailAddres and MailCity, and the extra condition follows the
    // base entry bound.
    EXPECT_EQ(
        BuildDocHeaderQuery(v, {"ORDR", "RDR1", "H"}, 4, 4, {{"U_Route", "PRM01"}}, {{"(Select 1)", "PRM02"}},
                            " AND X"),
        "SELECT H.DocEntry As DocEntry , H.DocNum As DocNum , H.DocDate As DocDate , H.DocDueDate As "
        "DocDueDate , H.CardCode , H.StampNum As StampNum , H.Comments As Comments , H.TrackNo As TrackNo , "
        "H.StampNum As Boxes, H.U_Route As PRM01 ,H.CardName , C.MailAddres , C.MailCity As CardCity , "
        "C.Phone1 , C.Phone2 , C.FatherCard,(Select 1) As PRM02 , H.TrnspCode As TrnspCode , OSHP.TrnspName "
        ",  H.NumAtCard As NumAtCard , OCPR.Name CntctName , OCPR.Tel1 CntctTel1 , OCPR.Notes1 CntctNotes1 , "
        "OCPR.Cellolar CntctMobile , OCPR.Tel2 CntctTel2 FROM ((ORDR H LEFT JOIN OCRD C ON C.CardCode = "
        "H.CardCode) LEFT JOIN OSHP ON OSHP.TrnspCode = H.TrnspCode) LEFT JOIN OCPR ON OCPR.CntctCode = "
        "H.CntctCode WHERE H.DocEntry >=0 AND X ORDER BY H.DocEntry");
}

TEST(DocQueries, AddressColumnsBySource) {
    const DocImportValues v = Values(17, 4);
    const DocSourceTables t{"OWOR", "WOR1", "C"};
    // The fourth argument picks the address columns: 1 and 3 read Address and 2 reads MailAddres,
    // each with City, while 0 and 5 add no address.
    const auto q = [&](int16_t from) { return BuildDocHeaderQuery(v, t, 4, from, {}, {}, ""); };
    EXPECT_NE(q(1).find(" ,C.Address , C.City As CardCity"), std::string::npos);
    EXPECT_NE(q(2).find(" ,C.MailAddres , C.City As CardCity"), std::string::npos);
    EXPECT_NE(q(3).find(" , C.Address , C.City As CardCity"), std::string::npos);
    for (int16_t none : {0, 5}) {
        EXPECT_EQ(q(none).find("CardCity"), std::string::npos);
        EXPECT_EQ(q(none).find("Address"), std::string::npos);
    }
    // Kind 17 reads the card name from the partner, has no contact, shipping or stamp column.
    EXPECT_NE(q(0).find(" ,C.CardName"), std::string::npos);
    EXPECT_EQ(q(0).find("OCPR"), std::string::npos);
    EXPECT_EQ(q(0).find("OSHP"), std::string::npos);
    EXPECT_NE(q(0).find("FROM (OWOR H LEFT JOIN OCRD C ON C.CardCode = H.CardCode) WHERE"),
              std::string::npos);
}

TEST(DocQueries, LineQueries) {
    DocImportOptions o;
    o.CopyByItmGrp = true;
    o.CopyGroupIndex = 4;
    o.ItmCopyGroup = 5;
    o.OnlyWH = true;
    o.WH = "01";
    // The group column comes from ItmCopyGroup (5 gives QryGroup5), not from the list index. The
    // warehouse text is appended, already quoted, after the entry condition.
    EXPECT_EQ(
        BuildDocLineQuery(ResolveDocImportOptions(o, 2, 4), "RDR1", 4, {{"U_Color", "PRM03"}}, 1234, "'01'"),
        "SELECT L.DocEntry As DocEntry, LineNum As LineNum, L.ItemCode, L.Dscription As Dscription, "
        "L.Quantity As Quantity, L.CodeBars As CodeBars, L.VendorNum As VendorNum, L.Length1, L.Width1, "
        "L.Weight1, L.SubCatNum As SubCatNum, L.BaseRef, L.BaseType, L.BaseEntry, L.SerialNum, L.TreeType As "
        "TreeType,L. BlockNum As BlockNum, L.WhsCode As WhsCode, L.U_Color As PRM03, I.QryGroup5 As "
        "ItmCopyGroup FROM RDR1 L INNER JOIN OITM I ON I.ItemCode = L.ItemCode WHERE L.DocEntry = 1234 AND "
        "L.WhsCode = '01'");
    // Kind 17 at version 0 takes the description subquery, PlannedQty and wareHouse, and leaves
    // out the bar code, vendor, base document and block columns.
    EXPECT_EQ(
        BuildDocLineQuery(Values(17, 0), "WOR1", 0, {}, 7, ""),
        "SELECT L.DocEntry As DocEntry, LineNum As LineNum, L.ItemCode, (Select I.ItemName From OITM I Where "
        "I.ItemCode = L.ItemCode) As Dscription, L.PlannedQty As Quantity, L.wareHouse As WhsCode FROM WOR1 "
        "L "
        "INNER JOIN OITM I ON I.ItemCode = L.ItemCode WHERE L.DocEntry = 7");
    // Version 0 has no block number.
    EXPECT_EQ(BuildDocLineQuery(Values(2, 0), "RDR1", 0, {}, 1, "").find("BlockNum"), std::string::npos);
}

}  // namespace
}  // namespace orvi
