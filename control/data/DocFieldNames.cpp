#include "control/data/DocFieldNames.h"

namespace orvi {

DocFieldNames FillSBODocFieldNames(int16_t docKind, int16_t sboVer) {
    DocFieldNames c;
    // The tracking number came with version "2004".
    if (sboVer < 3) c.TrackNoCol.clear();

    switch (docKind) {
        case 10:
        case 11:
            c.NumAtCardCol.clear();
            break;
        case 12:
            c.HasContact = false;
            c.StampNumCol.clear();
            c.CommentsCol = "Descr";
            c.DocTypeCol.clear();
            c.NumAtCardCol.clear();
            c.VendorNumCol.clear();
            c.CodeBarsCol.clear();
            c.SerialNumCol.clear();
            c.TreeTypeCol.clear();
            c.HasDimensions = false;
            c.SubCatNumCol.clear();
            c.HasBaseDoc = false;
            break;
        case 13:
            if (sboVer <= 0) c.DocTypeCol = "Type";
            break;
        case 16:
            c.DocEntryCol = "OrderNum";
            c.DocNumCol = "OrderNum";
            c.DocDateCol = "OrderDate";
            c.DocDueDateCol = "Prodctdate";
            c.HasContact = false;
            c.StampNumCol.clear();
            c.CommentsCol = "Memo";
            c.TrackNoCol.clear();
            c.TrnspCodeCol.clear();
            c.DocTypeCol.clear();
            c.NumAtCardCol = "NumInCustm";
            c.LineNumCol = "LineID";
            c.DscriptionCol = "Descript";
            c.VendorNumCol.clear();
            c.CodeBarsCol.clear();
            c.SerialNumCol.clear();
            c.TreeTypeCol.clear();
            c.HasDimensions = false;
            c.SubCatNumCol.clear();
            c.HasBaseDoc = false;
            c.BlockNumCol.clear();
            break;
        case 17:
            c.DocDateCol = "PostDate";
            c.DocDueDateCol = "DueDate";
            c.HasContact = false;
            c.StampNumCol.clear();
            c.TrackNoCol.clear();
            c.TrnspCodeCol.clear();
            c.DocTypeCol.clear();
            c.NumAtCardCol.clear();
            c.CardFromPartner = true;
            c.Address2Col = "MailAddres";
            c.DscriptionCol = "(Select I.ItemName From OITM I Where I.ItemCode = L.ItemCode)";
            c.VendorNumCol.clear();
            c.CodeBarsCol.clear();
            c.SerialNumCol.clear();
            c.TreeTypeCol.clear();
            c.HasDimensions = false;
            c.SubCatNumCol.clear();
            c.HasBaseDoc = false;
            c.BlockNumCol.clear();
            c.QuantityCol = "PlannedQty";
            c.WhsCodeCol = "wareHouse";
            break;
        default:
            break;
    }
    return c;
}

}  // namespace orvi
