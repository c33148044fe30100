#include "control/data/DocFieldNames.h"

namespace orvi {

namespace {

// The header's contact, stamp, type and reference columns and the lines'
// item details (vendor number, barcode, serial, tree type, dimensions,
// catalogue number, base document): kinds 12, 16 and 17 have none of them.
void dropDocumentDetails(DocFieldNames& c) {
    c.HasContact = false;
    c.StampNumCol.clear();
    c.DocTypeCol.clear();
    c.NumAtCardCol.clear();
    c.VendorNumCol.clear();
    c.CodeBarsCol.clear();
    c.SerialNumCol.clear();
    c.TreeTypeCol.clear();
    c.HasDimensions = false;
    c.SubCatNumCol.clear();
    c.HasBaseDoc = false;
}

// Kinds 16 and 17 besides have no shipping and no batch columns.
void dropShippingAndBatchColumns(DocFieldNames& c) {
    c.TrackNoCol.clear();
    c.TrnspCodeCol.clear();
    c.BlockNumCol.clear();
}

}  // namespace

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
            dropDocumentDetails(c);
            c.CommentsCol = "Descr";
            break;
        case 13:
            if (sboVer <= 0) c.DocTypeCol = "Type";
            break;
        case 16:
            c.DocEntryCol = "OrderNum";
            c.DocNumCol = "OrderNum";
            c.DocDateCol = "OrderDate";
            c.DocDueDateCol = "Prodctdate";
            dropDocumentDetails(c);
            dropShippingAndBatchColumns(c);
            c.CommentsCol = "Memo";
            c.NumAtCardCol = "NumInCustm";
            c.LineNumCol = "LineID";
            c.DscriptionCol = "Descript";
            break;
        case 17:
            c.DocDateCol = "PostDate";
            c.DocDueDateCol = "DueDate";
            dropDocumentDetails(c);
            dropShippingAndBatchColumns(c);
            c.CardFromPartner = true;
            c.Address2Col = "MailAddres";
            c.DscriptionCol = "(Select I.ItemName From OITM I Where I.ItemCode = L.ItemCode)";
            c.QuantityCol = "PlannedQty";
            c.WhsCodeCol = "wareHouse";
            break;
        default:
            break;
    }
    return c;
}

}  // namespace orvi
