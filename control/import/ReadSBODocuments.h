// Copies the company documents of one kind that the card's document fields
// choose into the temporary document database: a tTempDocHeaders row per
// document, a tTempDocLines row per line with an item, and on request the
// serial and batch numbers of the lines in tTempLineSerials.
#pragma once

#include <cstdint>

#include "control/data/DocScope.h"
#include "control/data/OperationError.h"
#include "control/data/Progress.h"
#include "control/import/DocImportOptions.h"

namespace orvi {

namespace jet {
class Database;
}
namespace ado {
class Connection;
}

// What the document preparation passes for each kind it reads.
struct DocReadArgs {
    int16_t DocKind = 0;  // the kind's WizFileID
    double FromDate = 0;  // day serials of txtFromDate and txtToDate
    double ToDate = 0;
    bool Drafts = false;      // the draft pass: kind 100's tables and scan position
    int16_t SBOVer = -1;      // cmbSBOVer position
    bool FastWay = false;     // chkUseFastWay
    int16_t AddressFrom = 0;  // cmbAddressFrom position + 1
    bool ReadSerials = false;
    bool AppendCity = false;
    bool KeepScanPos = false;
};

struct DocReadResult {
    // The DocEntry of the last document read; 0 when none was read or the user gave up.
    int32_t LastEntry = 0;
    // True when the user chose to give up after an error (LastEntry is then 0).
    bool GaveUp = false;
    // The tables, kind and condition of this read, for the item readers that follow.
    DocScope Scope;
};

// Reads the documents of args.DocKind from company into tempDb (the open
// temporary document database, whose links reach tWizFiles and
// tWizFileRanges). Options are checked before any work (OptionsError); a
// temporary database that cannot be written raises OperationError before any
// row is written. Other errors are asked through onError; giving up returns 0
// with every row written so far kept and the scan position unchanged.
DocReadResult ReadSBODocuments(jet::Database& tempDb, ado::Connection& company, const DocReadArgs& args,
                               const DocImportOptions& options, Progress& progress, const OnError& onError);

}  // namespace orvi
