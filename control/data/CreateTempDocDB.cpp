// The temporary document database: the working file of every labelling run,
// deleted and built anew by each document preparation and item import.
#include "control/data/AttachTable.h"
#include "control/data/ItemsTableDefs.h"
#include "control/data/LocalDbCreators.h"
#include "control/data/LocalDbFiles.h"

namespace orvi {

namespace {

using jet::FieldDef;

// Document headers, one row per WizFileID and Number pair through the key index; the PrmFields
// columns are appended after the fixed ones.
jet::TableDef tempDocHeaders() {
    jet::TableDef t{"tTempDocHeaders",
                    {FieldDef::Long("WizFileID"),       FieldDef::Long("Number"),
                     FieldDef::Integer("DocType"),      FieldDef::Long("Reference1"),
                     FieldDef::Date("DocDate"),         FieldDef::Date("DocDueDate"),
                     FieldDef::Text("AccountKey", 15),  FieldDef::Text("OrigAccKey", 15),
                     FieldDef::Boolean("Include"),      FieldDef::Text("CardName", 100),
                     FieldDef::Text("Address", 254),    FieldDef::Text("City", 100),
                     FieldDef::Text("ZipCode", 254),    FieldDef::Text("CntctPrsn", 90),
                     FieldDef::Integer("TotalCrates"),  FieldDef::Integer("Copies"),
                     FieldDef::Text("Phone1", 20),      FieldDef::Text("Phone2", 20),
                     FieldDef::Text("NumAtCard", 100),  FieldDef::Text("MailAddress", 100),
                     FieldDef::Text("MailZipCod", 20),  FieldDef::Text("MailCity", 50),
                     FieldDef::Text("MailCounty", 50),  FieldDef::Text("MailCountry", 50),
                     FieldDef::Boolean("IsDraft"),      FieldDef::Text("StampNum", 20),
                     FieldDef::Text("TrackNo", 30),     FieldDef::Integer("Boxes"),
                     FieldDef::Integer("TrnspCode"),    FieldDef::Text("TrnspName", 30),
                     FieldDef::Text("CntctName", 50),   FieldDef::Text("CntctTel1", 20),
                     FieldDef::Text("CntctTel2", 20),   FieldDef::Text("CntctNotes1", 100),
                     FieldDef::Text("CntctMobile", 50), FieldDef::Text("Comments", 254),
                     FieldDef::Integer("ObjType")},
                    {{"PrimaryKey", {"WizFileID", "Number"}, true, true}}};
    for (auto& f : PrmFields()) t.fields.push_back(f);
    return t;
}

// Document lines, keyed by the autonumber RecID; SecondKey indexes them by WizFileID and
// HeadNumber.
jet::TableDef tempDocLines() {
    jet::TableDef t{
        "tTempDocLines",
        {FieldDef::AutoLong("RecID"),     FieldDef::Long("WizFileID"),     FieldDef::Long("HeadNumber"),
         FieldDef::Integer("LineNum"),    FieldDef::Long("Number"),        FieldDef::Long("ChildNum"),
         FieldDef::Text("ItemKey", 20),   FieldDef::Text("ItemName", 100), FieldDef::Double("Quantity"),
         FieldDef::Double("SuppliedQty"), FieldDef::Double("BalanceQty"),  FieldDef::Double("Price"),
         FieldDef::Text("Warehouse", 10), FieldDef::Integer("Copies"),     FieldDef::Boolean("Include"),
         FieldDef::Text("AlterNum", 20),  FieldDef::Text("SerialNum", 20), FieldDef::Double("PackUN"),
         FieldDef::Double("SubPackUN"),   FieldDef::Long("PackCopies"),    FieldDef::Text("BlockNum", 100),
         FieldDef::Text("CodeBars", 50),  FieldDef::Text("VendorNum", 50), FieldDef::Double("Length1"),
         FieldDef::Double("Width1"),      FieldDef::Double("Weight1"),     FieldDef::Text("BaseRef", 20),
         FieldDef::Text("BaseRef2", 20),  FieldDef::Double("CardPrice"),   FieldDef::Integer("ObjType")},
        {{"PrimaryKey", {"RecID"}, true, true}, {"SecondKey", {"WizFileID", "HeadNumber"}, false, false}}};
    // The PrmFields columns, appended in the same order as in the header table.
    for (auto& f : PrmFields()) t.fields.push_back(f);
    // GrpCopies follows the PrmFields columns and appears in no other table here.
    t.fields.push_back(FieldDef::Integer("GrpCopies"));
    return t;
}

// Serial numbers of lines, keyed by the autonumber RecID and indexed by WizFileID, HeadNumber and
// LineNum; this table gets no PrmFields columns.
jet::TableDef tempLineSerials() {
    return {
        "tTempLineSerials",
        {FieldDef::AutoLong("RecID"), FieldDef::Long("WizFileID"), FieldDef::Long("HeadNumber"),
         FieldDef::Integer("LineNum"), FieldDef::Long("Number"), FieldDef::Long("SysSerial"),
         FieldDef::Text("SuppSerial", 32), FieldDef::Text("IntrSerial", 32), FieldDef::Text("BatchID", 32),
         FieldDef::Double("Quantity"), FieldDef::Integer("Copies"), FieldDef::Boolean("Include")},
        {{"PrimaryKey", {"RecID"}, true, true},
         {"SecondKey", {"WizFileID", "HeadNumber", "LineNum"}, false, false}}};
}

// Pack quantities, one row per LineRecID and PackNum pair.
jet::TableDef docLinePacks() {
    return {"tDocLinePacks",
            {FieldDef::Long("LineRecID"), FieldDef::Long("PackNum"), FieldDef::Double("PackQty")},
            {{"PrimaryKey", {"LineRecID", "PackNum"}, true, true}}};
}

// Transport names, one row per TrnspCode.
jet::TableDef transports() {
    return {"tTransports",
            {FieldDef::Integer("TrnspCode"), FieldDef::Text("TrnspName", 30)},
            {{"PrimaryKey", {"TrnspCode"}, true, true}}};
}

// Header and line lists of the selection form. "+" joining text is "||"
// here, with the same Null result.
constexpr const char* kSelectDocHeaders =
    "SELECT (tDocTypes.DocDesc || '') AS MyDocDesc , tTempDocHeaders.Reference1, "
    "Format$(tTempDocHeaders.DocDate,'dd/mm/yy'), tTempDocHeaders.AccountKey, tTempDocHeaders.Include, "
    "tTempDocHeaders.CardName, tTempDocHeaders.WizFileID, tTempDocHeaders.Number FROM (tTempDocHeaders Inner "
    "Join tDocTypes On tDocTypes.DocType = tTempDocHeaders.DocType) ORDER BY tTempDocHeaders.DocType, "
    "tTempDocHeaders.Reference1, tTempDocHeaders.DocDate";
// The inner join drops any line whose ItemKey is not in the linked tItems, so such lines never
// appear in the list.
constexpr const char* kSelectDocLines =
    "SELECT tTempDocLines.LineNum, tTempDocLines.ItemKey, tTempDocLines.Quantity, tTempDocLines.Copies, "
    "tTempDocLines.Include, tItems.ItemName, tTempDocLines.Warehouse FROM (tTempDocLines Inner Join tItems "
    "On "
    "tItems.ItemKey = tTempDocLines.ItemKey) ORDER BY tTempDocLines.HeadNumber, tTempDocLines.LineNum";

}  // namespace

// Builds the temporary database through CreateLocalDatabase and returns its result. Its own tables
// come first, then links to tables of the main, items and log databases, then the two saved
// queries that read them.
std::string CreateTempDocDB(const std::string& MainDBPath, const std::string& ItemsDBPath,
                            const std::string& TempDBPath, const std::string& LogDBPath) {
    return CreateLocalDatabase(TempDBPath, [&](jet::Database& db) {
        for (const auto& t :
             {tempDocHeaders(), tempDocLines(), tempLineSerials(), docLinePacks(), transports()}) {
            db.CreateTable(t);
        }
        // Lookup tables from the main database. qSelectDocHeaders joins on tDocTypes, so a header
        // whose DocType is missing there drops out of the list.
        for (const char* t : {"tDocTypes", "tCurrencies", "tWizFiles", "tWizFileRanges"})
            AttachTable(db, MainDBPath, t);
        // Item tables from the items database; tItemTree and tItemPrms are not among the tables
        // CreateItemsDB makes.
        for (const char* t : {"tItems", "tAlterKeys", "tAlterPrices", "tPriceList", "tAccountDef",
                              "tItemTree", "tItemPrms"}) {
            AttachTable(db, ItemsDBPath, t);
        }
        // An empty log path leaves tStockLog unlinked.
        if (!LogDBPath.empty()) AttachTable(db, LogDBPath, "tStockLog");
        // The queries are created after the links because both of them join linked tables
        // (tDocTypes and tItems).
        db.CreateQueryDef("qSelectDocHeaders", kSelectDocHeaders);
        db.CreateQueryDef("qSelectDocLines", kSelectDocLines);
    });
}

}  // namespace orvi
