// The document preparation: rebuilds the temporary databases, reads every
// included document kind from the company database (documents, then drafts),
// imports the items of what was read, reads the shipping types when the
// delivery log is in use, and then applies the line rules once over all the
// read lines. Its options are read from the card once, before it starts;
// later edits of the card do not reach a running preparation.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "control/data/DocScope.h"
#include "control/data/OperationError.h"
#include "control/data/Progress.h"
#include "control/import/DocLineRules.h"
#include "platform/jet/Database.h"

namespace orvi {

inline constexpr const char* kDocPrepErrorTitle = "Error while reading documents and related data";

struct DocPrepOptions {
    std::filesystem::path folder;  // txtDBPath
    bool useDeliveryLog = false;   // chkUseDeliverLog
    bool readDocItems = false;     // chkReadDocItems
    // Between the lines of an address: "\r\n", or ", ".
    std::string addressSeparator = "\r\n";
    // Keep the stored scan positions (the caller's flag); a to-number typed
    // in txtToDocNum keeps them as well.
    bool keepScanPosition = false;
    bool toDocNumGiven = false;
    CopiesRule copies;
    // chkItmQGrp ticked with an item group and a grouping chosen.
    bool leaveOutItemsNotForDocs = false;
    bool spreadTrees = false;      // chkDocSpreadTree
    bool markTreeFathers = false;  // chkMarkSTree
    int16_t docLinesOrder = 0;
    std::string docLinesPrm;
    bool quantityAsCopies = false;  // chkQtyAsCopies
};

// The files of one preparation, in the data folder.
struct DocPrepFiles {
    std::string tempDoc;    // the rebuilt temporary document database
    std::string tempItems;  // the rebuilt temporary item-import database
    std::string log;        // the delivery log database, "" when not in use
};

// What one read of a kind left: the entry of the last document read (0 when
// none) and the documents' scope, for the item import that follows.
struct DocPrepRead {
    int32_t lastEntry = 0;
    DocScope scope;
};

// What the preparation calls on to read the company database. Each reader
// has its options already; it reports its own errors.
struct DocPrepReaders {
    // Reads the documents of a kind (its drafts when drafts) into the open
    // temporary document database; nothing when the user chose to end the run.
    std::function<std::optional<DocPrepRead>(jet::Database& tempDoc, const DocPrepFiles&, int16_t docType,
                                             bool drafts, bool keepScanPosition)>
        readDocuments;
    // Imports the items of the lines just read; false when it failed.
    std::function<bool(const DocPrepFiles&, const DocScope& scope)> importItems;
    // Reads the shipping types into the open temporary document database.
    std::function<void(jet::Database& tempDoc, const DocPrepFiles&)> importTransports;
};

enum class DocPrepResult {
    Finished,  // the lines are ready (or the user stopped a reader: Progress says so)
    Ended,     // a database could not be made, or the user chose to end: nothing to show
};

// Runs the preparation. An error of its own statements is an OperationError
// under kDocPrepErrorTitle; the question after a failed item import goes to
// onError (Continue goes on).
DocPrepResult PrepareDocLabels(const DocPrepOptions& options, const DocPrepReaders& readers,
                               Progress& progress, const OnError& onError);

}  // namespace orvi
