// The company queries of the document import: the count and the header
// query of one kind, the line query and the serial-number query of one
// document. Pure text builders; the import opens what they give.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "control/data/DocFieldNames.h"
#include "control/data/UfdLabelFields.h"
#include "control/import/DocImportOptions.h"

namespace orvi {

// The company tables and the card alias of one kind's read.
struct DocSourceTables {
    std::string HeaderTable, LineTable;
    // "C" when the card name (and the document addresses) come from the business partner, else "H".
    std::string CardAlias = "H";
};

// "SELECT Count(H.<key>) As DocCount FROM <header> H LEFT JOIN OCRD C ... WHERE H.<key> >= 0<filter>".
std::string BuildDocCountQuery(const DocFieldNames& cols, const std::string& headerTable,
                               const std::string& filter);

// The header query, ordered by the document key so that the last header read
// is the highest key read. addressFrom 1 to 4 picks the address and city columns.
std::string BuildDocHeaderQuery(const DocImportValues& v, const DocSourceTables& t, int16_t sboVer,
                                int16_t addressFrom, const std::vector<UfdLabelField>& headerFields,
                                const std::vector<UfdLabelField>& cardFields, const std::string& filter);

// The name under which the header query returns the address column of
// addressFrom (1 and 2 keep the column's own name), "" when it has none.
std::string DocAddressColumn(const DocFieldNames& cols, int16_t addressFrom);

// The line query of document docEntry; whsLiteral is the warehouse as a text
// literal of the connection (used when v.OnlyWH).
std::string BuildDocLineQuery(const DocImportValues& v, const std::string& lineTable, int16_t sboVer,
                              const std::vector<UfdLabelField>& lineFields, int32_t docEntry,
                              const std::string& whsLiteral);

// The serial and batch numbers that the company recorded for the lines of
// the document docEntry of object type objType.
std::string BuildDocSerialQuery(int32_t objType, int32_t docEntry);

}  // namespace orvi
