// The state one kind's document read shares between its header, line and
// serial steps.
#pragma once

#include <cstdint>
#include <string>

#include "control/import/CompanyRows.h"
#include "control/import/DocImportOptions.h"
#include "control/import/DocQueries.h"
#include "control/import/DocReadErrors.h"
#include "control/import/ReadSBODocuments.h"
#include "platform/ado/Connection.h"
#include "platform/jet/Recordset.h"

namespace orvi {

struct DocReadContext {
    const DocReadArgs& Args;
    const DocImportOptions& Options;
    DocImportValues Values;
    DocSourceTables Tables;
    int32_t WizID = 0;
    int16_t ObjType = 0;
    ado::Connection& Company;
    DocReadErrors& Errors;
    jet::Recordset Headers, Lines, Serials;
};

// Writes the tTempDocHeaders row of the current header row; false when no
// row was added (its key exists, or its Update failed).
bool WriteDocHeader(DocReadContext& c, const CompanyRow& row);

// Reads and writes the lines of document docEntry; false when the lines could
// not be read (the query did not open or a fetch failed).
bool ReadDocLines(DocReadContext& c, int32_t docEntry);

// Reads and writes the serial and batch numbers of document docEntry; false
// when they could not be read.
bool ReadDocSerials(DocReadContext& c, int32_t docEntry);

}  // namespace orvi
