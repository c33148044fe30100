// Table and column names chosen by a code: the packing key column, the
// company database's document header table of an object type, and the order
// of document lines.
#pragma once

#include <cstdint>
#include <string>

namespace orvi {

// The column that packing matches a scanned code against, by the shared
// PackKeyKind (0 item code, 1 alternate number, 2 barcode, 3 document
// reference, 4 supplier catalogue number); "" for any other kind.
std::string GetPackKeyField();

// The company database's header table of a document object type (0 drafts,
// 13 invoices, ...); "" for an unknown type.
std::string GetDocTableName(int16_t objectType);

// The ORDER BY column of document lines (TL is the temporary lines table) by
// the shared DocLinesOrder: -1 or 0 line number, 1 warehouse, 2 item code,
// 3 the user parameter DocLinesPRM (1 to 12) as TL.PRMnn; "" for any other order.
std::string GetDocLinesOrderBy();

}  // namespace orvi
