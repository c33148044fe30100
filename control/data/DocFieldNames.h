// The company database's column names of a document kind: what each logical
// column of a document header (alias H) and line (alias L) is called for one
// kind and one version of the company software. An empty name means the kind
// has no such column; readers then leave it out of their queries.
#pragma once

#include <cstdint>
#include <string>

namespace orvi {

struct DocFieldNames {
    // Header table.
    std::string DocEntryCol = "DocEntry";
    std::string DocNumCol = "DocNum";
    std::string DocDateCol = "DocDate";
    std::string DocDueDateCol = "DocDueDate";
    bool HasContact = true;  // CntctCode and the join to OCPR
    std::string StampNumCol = "StampNum";
    std::string CommentsCol = "Comments";
    std::string TrackNoCol = "TrackNo";
    std::string TrnspCodeCol = "TrnspCode";
    std::string DocTypeCol = "DocType";
    std::string NumAtCardCol = "NumAtCard";
    bool CardFromPartner = false;  // card name and address always from OCRD
    std::string Address2Col = "Address2";
    // Line table.
    std::string LineNumCol = "LineNum";
    std::string DscriptionCol = "Dscription";  // kind 17: a sub-select over L
    std::string VendorNumCol = "VendorNum";
    std::string CodeBarsCol = "CodeBars";
    std::string SerialNumCol = "SerialNum";
    std::string TreeTypeCol = "TreeType";
    bool HasDimensions = true;  // Length1, Width1, Weight1
    std::string SubCatNumCol = "SubCatNum";
    bool HasBaseDoc = true;  // BaseRef, BaseType, BaseEntry
    std::string BlockNumCol = "BlockNum";
    std::string QuantityCol = "Quantity";
    std::string WhsCodeCol = "WhsCode";
};

// The column names of document kind docKind (a WizFileID) for the version
// index sboVer of the card's version list ("5.9" 0 ... "2005" 4, -1 none).
DocFieldNames FillSBODocFieldNames(int16_t docKind, int16_t sboVer);

}  // namespace orvi
