/*
 * Looks up a document's DocNum on the company connection, giving 0 when the object type has no
 * table, no row matches, or DocNum is Null.
 */
#include "control/import/GetSBODocNum.h"

#include "control/data/Names.h"
#include "platform/ado/Connection.h"

namespace orvi {

int32_t GetSBODocNum(ado::Connection& company, int16_t objType, int32_t docEntry) {
    const std::string table = GetDocTableName(objType);
    if (table.empty()) return 0;
    ado::Recordset rs = company.openRecordset("Select DocNum From " + table +
                                              " Where DocEntry = " + std::to_string(docEntry));
    if (rs.eof()) return 0;
    const Variant& v = rs.field("DocNum");
    return v.isNull() ? 0 : v.toLong();
}

}  // namespace orvi
