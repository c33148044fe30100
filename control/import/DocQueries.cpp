/*
 * Builds the SQL text for the document import: a count and a header query over one header table
 * joined to the business partners (OCRD), a line query for a single document joined to the items
 * (OITM), and a serial-number query over OSRI and SRI1. An optional column appears only when its
 * name in DocFieldNames is non-empty or its flag is set. User-defined fields go through one helper
 * that puts the table alias in front of plain column names. The functions only concatenate text,
 * so filter must arrive as ready SQL that starts with its own connector (or empty), and whsLiteral
 * must already be a literal.
 */
#include "control/import/DocQueries.h"

namespace orvi {

namespace {

// ", H.U_X As PRM01" for a column of the alias; a sub-select stands as written.
std::string userFieldColumns(const std::vector<UfdLabelField>& fields, const std::string& alias,
                             const std::string& leadBlank) {
    std::string s;
    for (const UfdLabelField& f : fields) {
        s += ",";
        // An expression that starts with "(" is a sub-select and gets no alias. Any other
        // expression, an empty one included, gets the alias: alias "H", expression "U_X" and
        // caption "PRM01" give ", H.U_X As PRM01".
        if (f.Expression.empty() || f.Expression[0] != '(') s += leadBlank + alias + ".";
        s += f.Expression + " As " + f.Caption;
    }
    return s;
}

}  // namespace

std::string BuildDocCountQuery(const DocFieldNames& cols, const std::string& headerTable,
                               const std::string& filter) {
    // The LEFT JOIN and the WHERE have the same shape as in the header query, so headers without a
    // matching partner are counted too; ">= 0" gives the appended filter a condition to follow.
    return "SELECT Count(H." + cols.DocEntryCol + ") As DocCount" + " FROM " + headerTable +
           " H LEFT JOIN OCRD C" + " ON C.CardCode = H.CardCode" + " WHERE H." + cols.DocEntryCol + " >= 0" +
           filter;
}

std::string DocAddressColumn(const DocFieldNames& cols, int16_t addressFrom) {
    // Cases 1 and 3 both give "Address": the header query selects that column without renaming it,
    // whether it reads it through the card alias (1) or from C (3); case 2 likewise keeps the
    // Address2Col name.
    switch (addressFrom) {
        case 1:
        case 3:
            return "Address";
        case 2:
            return cols.Address2Col;
        case 4:
            return "MailAddres";
        default:
            return {};
    }
}

std::string BuildDocHeaderQuery(const DocImportValues& v, const DocSourceTables& t, int16_t sboVer,
                                int16_t addressFrom, const std::vector<UfdLabelField>& headerFields,
                                const std::vector<UfdLabelField>& cardFields, const std::string& filter) {
    const DocFieldNames& c = v.Cols;
    std::string s = "SELECT H." + c.DocEntryCol + " As DocEntry";
    s += " , H." + c.DocNumCol + " As DocNum";
    s += " , H." + c.DocDateCol + " As DocDate";
    s += " , H." + c.DocDueDateCol + " As DocDueDate";
    s += " , H.CardCode";
    if (!c.StampNumCol.empty()) s += " , H." + c.StampNumCol + " As StampNum";
    if (!c.CommentsCol.empty()) s += " , H." + c.CommentsCol + " As Comments";
    if (sboVer >= 3 && !c.TrackNoCol.empty()) s += " , H." + c.TrackNoCol + " As TrackNo";
    if (!v.BoxesCol.empty() && v.ReadBoxes) s += " , H." + v.BoxesCol + " As Boxes";
    s += userFieldColumns(headerFields, "H", " ");
    s += " ," + t.CardAlias + ".CardName";
    // Cases 1 and 2 read through CardAlias, so they take the header's or the partner's address
    // depending on DocSourceTables; 3 and 4 always read from the partner. Any other value adds
    // neither an address nor CardCity.
    switch (addressFrom) {
        case 1:
            s += " ," + t.CardAlias + ".Address , C.City As CardCity";
            break;
        case 2:
            s += " ," + t.CardAlias + "." + c.Address2Col + " , C.City As CardCity";
            break;
        case 3:
            s += " , C.Address , C.City As CardCity";
            break;
        case 4:
            s += " , C.MailAddres , C.MailCity As CardCity";
            break;
        default:
            break;
    }
    // These columns always come from C, so a header without a matching partner gets Nulls through
    // the left join.
    s += " , C.Phone1 , C.Phone2 , C.FatherCard";
    s += userFieldColumns(cardFields, "C", " ");
    if (!c.TrnspCodeCol.empty()) s += " , H." + c.TrnspCodeCol + " As TrnspCode , OSHP.TrnspName";
    if (!c.NumAtCardCol.empty()) s += " ,  H." + c.NumAtCardCol + " As NumAtCard";
    if (c.HasContact) {
        s += " , OCPR.Name CntctName , OCPR.Tel1 CntctTel1 , OCPR.Notes1 CntctNotes1"
             " , OCPR.Cellolar CntctMobile , OCPR.Tel2 CntctTel2";
    }
    s += " FROM ";
    // The opening parenthesis is added only when OSHP is joined, so that each later LEFT JOIN
    // takes the whole earlier join: with both joins the text reads "((T H LEFT JOIN OCRD C ON ...)
    // LEFT JOIN OSHP ON ...) LEFT JOIN OCPR ON ...".
    if (!c.TrnspCodeCol.empty()) s += "(";
    s += "(" + t.HeaderTable + " H LEFT JOIN OCRD C ON C.CardCode = H.CardCode)";
    if (!c.TrnspCodeCol.empty()) s += " LEFT JOIN OSHP ON OSHP.TrnspCode = H." + c.TrnspCodeCol + ")";
    if (c.HasContact) s += " LEFT JOIN OCPR ON OCPR.CntctCode = H.CntctCode";
    s += " WHERE H." + c.DocEntryCol + " >=0" + filter;
    // The scan position is the last key read: the rows must come in key order.
    s += " ORDER BY H." + c.DocEntryCol;
    return s;
}

std::string BuildDocLineQuery(const DocImportValues& v, const std::string& lineTable, int16_t sboVer,
                              const std::vector<UfdLabelField>& lineFields, int32_t docEntry,
                              const std::string& whsLiteral) {
    const DocFieldNames& c = v.Cols;
    std::string s = "SELECT L." + c.DocEntryCol + " As DocEntry";
    s += ", " + c.LineNumCol + " As LineNum";
    s += ", L.ItemCode";
    // A description expression that starts with "(" is a sub-select and is written without the L
    // alias.
    if (!c.DscriptionCol.empty() && c.DscriptionCol[0] == '(')
        s += ", " + c.DscriptionCol + " As Dscription";
    else
        s += ", L." + c.DscriptionCol + " As Dscription";
    s += ", L." + c.QuantityCol + " As Quantity";
    if (!c.CodeBarsCol.empty()) s += ", L." + c.CodeBarsCol + " As CodeBars";
    if (!c.VendorNumCol.empty()) s += ", L." + c.VendorNumCol + " As VendorNum";
    if (c.HasDimensions) s += ", L.Length1, L.Width1, L.Weight1";
    if (!c.SubCatNumCol.empty()) s += ", L." + c.SubCatNumCol + " As SubCatNum";
    if (c.HasBaseDoc) s += ", L.BaseRef, L.BaseType, L.BaseEntry";
    if (!c.SerialNumCol.empty()) s += ", L." + c.SerialNumCol;
    if (!c.TreeTypeCol.empty()) s += ", L." + c.TreeTypeCol + " As TreeType";
    if (sboVer >= 1 && !c.BlockNumCol.empty()) s += ",L. " + c.BlockNumCol + " As BlockNum";
    if (!c.WhsCodeCol.empty()) s += ", L." + c.WhsCodeCol + " As WhsCode";
    s += userFieldColumns(lineFields, "L", " ");
    // The property flag of group ItmCopyGroup comes from OITM, e.g. group 5 gives "I.QryGroup5 As
    // ItmCopyGroup". Because of the INNER JOIN, a line whose ItemCode has no OITM row is not
    // returned at all.
    if (v.CopyByItmGrp) s += ", I.QryGroup" + std::to_string(v.ItmCopyGroup) + " As ItmCopyGroup";
    s += " FROM " + lineTable + " L INNER JOIN OITM I ON I.ItemCode = L.ItemCode";
    s += " WHERE L." + c.DocEntryCol + " = " + std::to_string(docEntry);
    // The warehouse filter is added only when the line table has a warehouse column and OnlyWH is
    // set.
    if (!c.WhsCodeCol.empty() && v.OnlyWH) s += " AND L." + c.WhsCodeCol + " = " + whsLiteral;
    return s;
}

std::string BuildDocSerialQuery(int32_t objType, int32_t docEntry) {
    // OSRI and SRI1 are joined in the WHERE clause on item code and system serial; the document is
    // picked by BaseType and BaseEntry of SRI1.
    return std::string("SELECT O.ItemCode, O.SysSerial, O.SuppSerial, O.IntrSerial, O.BatchId") +
           ", O.Quantity, S.BaseType, S.BaseEntry, S.BaseNum, S.BaseLinNum" + " FROM OSRI O, SRI1 S" +
           " WHERE S.ItemCode = O.ItemCode" + " AND S.SysSerial = O.SysSerial" +
           " AND S.BaseType = " + std::to_string(objType) + " AND S.BaseEntry = " + std::to_string(docEntry);
}

}  // namespace orvi
