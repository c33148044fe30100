/*
 * Maps the shared codes PackKeyKind and DocLinesOrder, and a document object type, to table and
 * column names through fixed tables and a switch. A code outside what these cover gives an empty
 * text, and callers get no error.
 */
#include "control/data/Names.h"

#include "control/data/ItemsTableDefs.h"
#include "control/data/Shared.h"

namespace orvi {

namespace {

struct TableOfType {
    int16_t objectType;
    const char* table;
};

// Searched from the start by GetDocTableName, so the first entry with a matching type wins; a type
// not listed, such as 1, finds no table.
constexpr TableOfType kDocTables[] = {
    {0, "ODRF"},  {13, "OINV"}, {14, "ORIN"}, {15, "ODLN"}, {16, "ORDN"},
    {17, "ORDR"}, {18, "OPCH"}, {19, "ORPC"}, {20, "OPDN"}, {21, "ORPD"},
    {22, "OPOR"}, {23, "OQUT"}, {59, "OIGN"}, {60, "OIGE"}, {67, "OWTR"},
};

constexpr const char* kPackKeyFields[] = {
    "tTempDocLines.ItemKey",       // 0 item code
    "tTempDocLines.AlterNum",      // 1 alternate number
    "tItems.BarCode",              // 2 barcode
    "tTempDocHeaders.Reference1",  // 3 document reference
    "tItems.SuppCatNum",           // 4 supplier catalogue number
};

}  // namespace

std::string GetPackKeyField() {
    const int kind = shared().PackKeyKind;
    // Checks the range before indexing: a kind of -1 or 5 gives "" instead of reading past the
    // five entries.
    if (kind < 0 || kind >= static_cast<int>(std::size(kPackKeyFields))) return {};
    return kPackKeyFields[kind];
}

std::string GetDocTableName(int16_t objectType) {
    for (const auto& t : kDocTables)
        if (t.objectType == objectType) return t.table;
    return {};
}

std::string GetDocLinesOrderBy() {
    switch (shared().DocLinesOrder) {
        // A DocLinesOrder of -1 orders by line number, as 0 does.
        case -1:
        case 0:
            return "TL.LineNum";
        case 1:
            return "TL.Warehouse";
        case 2:
            return "TL.ItemKey";
        case 3: {
            // Only a parameter column that exists goes into the SQL; any other
            // text orders by line number.
            const std::string column = PrmFieldOfText(shared().DocLinesPRM);
            return column.empty() ? "TL.LineNum" : "TL." + column;
        }
        // Any order above 3, such as 4, gives "", which leaves the caller's SQL without an order
        // column.
        default:
            return {};
    }
}

}  // namespace orvi
