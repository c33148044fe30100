// Column names of the document kinds, against the table of names by kind.
#include <gtest/gtest.h>

#include "control/data/DocFieldNames.h"

namespace orvi {
namespace {

// Each of these kinds at version 4 gets the default names. The type column is checked against a
// default-built struct, so this test follows whatever that default is rather than fixing its text.
TEST(DocFieldNames, KindsWithoutOverridesKeepTheDefaults) {
    for (int16_t kind : {1, 9, 14, 15, 18, 100}) {
        const DocFieldNames c = FillSBODocFieldNames(kind, 4);
        const DocFieldNames d{};
        EXPECT_EQ(c.DocEntryCol, "DocEntry");
        EXPECT_EQ(c.TrackNoCol, "TrackNo") << kind;
        EXPECT_EQ(c.DocTypeCol, d.DocTypeCol);
        EXPECT_EQ(c.NumAtCardCol, "NumAtCard");
        EXPECT_EQ(c.Address2Col, "Address2");
        EXPECT_EQ(c.DscriptionCol, "Dscription");
        EXPECT_EQ(c.QuantityCol, "Quantity");
        EXPECT_EQ(c.WhsCodeCol, "WhsCode");
        // One expectation covers all three flags, and it fails if any of contact, dimensions or
        // base document is off.
        EXPECT_TRUE(c.HasContact && c.HasDimensions && c.HasBaseDoc);
        EXPECT_FALSE(c.CardFromPartner);
    }
}

TEST(DocFieldNames, TrackingNumberOnlyFromVersion2004) {
    struct Case {
        int16_t kind, ver;
        const char* track;
    };
    // Kind 5 gains the tracking column at version 3 and keeps it at 4, while -1, 0 and 2 give
    // none. Kind 12 at 4 has it, and kinds 16 and 17 have none even at 4 and 3.
    for (const Case& k :
         {Case{5, -1, ""}, Case{5, 0, ""}, Case{5, 2, ""}, Case{5, 3, "TrackNo"}, Case{5, 4, "TrackNo"},
          Case{12, 4, "TrackNo"}, Case{16, 4, ""}, Case{17, 3, ""}, Case{13, 2, ""}}) {
        EXPECT_EQ(FillSBODocFieldNames(k.kind, k.ver).TrackNoCol, k.track) << k.kind << "/" << k.ver;
    }
}

TEST(DocFieldNames, Kind13TypeColumnDependsOnVersion) {
    // Versions -1 and 0 both give Type, and from 1 up kind 13 uses DocType. The document filter
    // for kind 13 at version 0 shows the same.
    for (int16_t v : {-1, 0}) EXPECT_EQ(FillSBODocFieldNames(13, v).DocTypeCol, "Type");
    for (int16_t v : {1, 2, 3, 4}) EXPECT_EQ(FillSBODocFieldNames(13, v).DocTypeCol, "DocType");
}

TEST(DocFieldNames, OverridesOfKinds10To17) {
    const DocFieldNames k10 = FillSBODocFieldNames(10, 4), k11 = FillSBODocFieldNames(11, 4);
    EXPECT_EQ(k10.NumAtCardCol, "");
    EXPECT_EQ(k11.NumAtCardCol, "");
    EXPECT_EQ(k10.StampNumCol, "StampNum");

    const DocFieldNames k12 = FillSBODocFieldNames(12, 4);
    EXPECT_FALSE(k12.HasContact);
    EXPECT_EQ(k12.StampNumCol, "");
    EXPECT_EQ(k12.CommentsCol, "Descr");
    EXPECT_EQ(k12.DocTypeCol, "");
    // Joining five names and comparing the result with an empty text checks, in one expectation,
    // that every one of them is empty.
    EXPECT_EQ(k12.VendorNumCol + k12.CodeBarsCol + k12.SerialNumCol + k12.TreeTypeCol + k12.SubCatNumCol, "");
    EXPECT_FALSE(k12.HasDimensions || k12.HasBaseDoc);
    EXPECT_EQ(k12.BlockNumCol, "BlockNum");
    EXPECT_EQ(k12.TrnspCodeCol, "TrnspCode");

    const DocFieldNames k16 = FillSBODocFieldNames(16, 4);
    // Kind 16 has no separate entry column, so both the entry and the number name OrderNum.
    EXPECT_EQ(k16.DocEntryCol, "OrderNum");
    EXPECT_EQ(k16.DocNumCol, "OrderNum");
    EXPECT_EQ(k16.DocDateCol, "OrderDate");
    EXPECT_EQ(k16.DocDueDateCol, "Prodctdate");
    EXPECT_EQ(k16.CommentsCol, "Memo");
    EXPECT_EQ(k16.NumAtCardCol, "NumInCustm");
    EXPECT_EQ(k16.LineNumCol, "LineID");
    EXPECT_EQ(k16.DscriptionCol, "Descript");
    EXPECT_EQ(k16.TrnspCodeCol + k16.BlockNumCol + k16.StampNumCol + k16.DocTypeCol, "");
    EXPECT_FALSE(k16.CardFromPartner);

    const DocFieldNames k17 = FillSBODocFieldNames(17, 0);
    EXPECT_EQ(k17.DocDateCol, "PostDate");
    EXPECT_EQ(k17.DocDueDateCol, "DueDate");
    EXPECT_TRUE(k17.CardFromPartner);
    EXPECT_EQ(k17.Address2Col, "MailAddres");
    // The description is not a column but a subquery on OITM keyed by the line's item code. The
    // line query puts this text in as it stands.
    EXPECT_EQ(k17.DscriptionCol, "(Select I.ItemName From OITM I Where I.ItemCode = L.ItemCode)");
    EXPECT_EQ(k17.QuantityCol, "PlannedQty");
    EXPECT_EQ(k17.WhsCodeCol, "wareHouse");
    EXPECT_EQ(k17.CommentsCol, "Comments");
    EXPECT_EQ(k17.NumAtCardCol + k17.BlockNumCol + k17.TrnspCodeCol, "");
    EXPECT_FALSE(k17.HasContact || k17.HasDimensions || k17.HasBaseDoc);
}

TEST(DocFieldNames, OnlyKind17TakesTheCardFromThePartner) {
    // Kinds 0 to 20 at version 4 are swept, so any kind besides 17 that took the card from the
    // partner would fail here.
    for (int16_t kind = 0; kind <= 20; ++kind)
        EXPECT_EQ(FillSBODocFieldNames(kind, 4).CardFromPartner, kind == 17) << kind;
}

}  // namespace
}  // namespace orvi
