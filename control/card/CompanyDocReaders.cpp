/*
 * Builds the company readers of a document preparation from card settings read once, when
 * CompanyDocReaders is called. The document reader copies those arguments on each call and adds
 * the document type, drafts and scan-position flags. It then opens a company connection of its own
 * and runs the SBO document read, with a Yes/No message box as its error handler. The transports
 * reader opens another connection and hands it to ImportTransports. Item import comes from
 * ItemsByDocsReader.
 */
#include "control/card/CompanyDocReaders.h"

#include <exception>
#include <memory>

#include "control/card/CardChoices.h"
#include "control/card/DocPrepOptionsReader.h"
#include "control/card/ItemsByDocsReader.h"
#include "control/card/MainCard.h"
#include "control/card/ReadDocImportOptions.h"
#include "control/data/ConnString.h"
#include "control/import/ImportTransports.h"
#include "control/import/ReadSBODocuments.h"
#include "platform/ado/Connection.h"
#include "platform/forms/CurrentUi.h"

namespace orvi {

namespace {

// The time a company connection of the document import may take to open.
constexpr int kConnectTimeoutSeconds = 60;

}  // namespace

DocPrepReaders CompanyDocReaders(MainCard& card) {
    const forms::Form controls = card.Controls();
    const DocImportOptions options = ReadDocImportOptions(controls);
    DocReadArgs args;
    args.FromDate = ReadCardDate(controls, "txtFromDate");
    args.ToDate = ReadCardDate(controls, "txtToDate");
    args.SBOVer = static_cast<int16_t>(controls.control("cmbSBOVer").listIndex());
    args.FastWay = Ticked(controls, "chkUseFastWay");
    // Shifts the zero-based list index up by one, so the first address source (index 0) is passed
    // as 1.
    args.AddressFrom = static_cast<int16_t>(controls.control("cmbAddressFrom").listIndex() + 1);
    args.ReadSerials = Ticked(controls, "chkReadSerials");
    args.AppendCity = Ticked(controls, "chkAppendCity");
    const std::string connString = SharedConnString();
    // The reader keeps only this pointer, so the card's Progress must outlive every read run
    // through these readers.
    Progress* progress = &card.Progress();

    DocPrepReaders readers;
    readers.readDocuments = [options, args, connString, progress](
                                jet::Database& tempDoc, const DocPrepFiles&, int16_t docType, bool drafts,
                                bool keepScanPosition) -> std::optional<DocPrepRead> {
        // A fresh copy on each call leaves the captured defaults unchanged for later reads.
        DocReadArgs read = args;
        read.DocKind = docType;
        read.Drafts = drafts;
        read.KeepScanPos = keepScanPosition;
        bool gaveUp = false;
        const OnError ask = [&gaveUp](const std::string& title, const std::string& text) {
            // Yes or No under the stop icon: an error has interrupted the read.
            if (CurrentUi().msgBox(text, forms::MsgButtons::YesNo, forms::MsgIcon::Critical, title) ==
                forms::MsgAnswer::Yes)
                return ErrorAnswer::Continue;
            gaveUp = true;
            return ErrorAnswer::GiveUp;
        };
        ado::Connection company = OpenCompanyConnection(connString, kConnectTimeoutSeconds);
        const DocReadResult result = ReadSBODocuments(tempDoc, company, read, options, *progress, ask);
        // After a No, whatever the read returned is dropped, and the empty result ends the
        // preparation.
        if (gaveUp) return std::nullopt;
        return DocPrepRead{result.LastEntry, result.Scope};
    };
    readers.importItems = ItemsByDocsReader(card);
    readers.importTransports = [connString](jet::Database& tempDoc, const DocPrepFiles&) {
        const auto report = [](const OperationError& e) {
            CurrentUi().msgBox(e.what(), forms::MsgButtons::OK, forms::MsgIcon::Critical, e.Title());
        };
        // A company out of reach fails the copy like any of its other errors:
        // reported under its title, and the preparation goes on without it.
        ado::Connection company;
        try {
            company = OpenCompanyConnection(connString, kConnectTimeoutSeconds);
        } catch (const std::exception& e) {
            report(OperationError(kTransportsErrorTitle, e.what()));
            return;
        }
        // Errors of the copy itself go to the same report callback.
        ImportTransports(company, tempDoc, report);
    };
    return readers;
}

}  // namespace orvi
