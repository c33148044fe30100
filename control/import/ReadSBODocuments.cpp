#include "control/import/ReadSBODocuments.h"

#include <cctype>

#include "control/data/Convert.h"
#include "control/data/DocFilters.h"
#include "control/data/LangText.h"
#include "control/import/DocReadContext.h"
#include "platform/jet/Database.h"

namespace orvi {

namespace {

constexpr int32_t kDraftKind = 100;

bool isTableName(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

// The kind's row of tWizFiles; the engine's "no current record" when there is none.
jet::Recordset wizFilesRow(jet::Database& db, int32_t wizId) {
    jet::Recordset rs = db.OpenRecordset("Select * From tWizFiles Where WizFileID=" + std::to_string(wizId));
    if (rs.Eof()) throw jet::JetError(jet::err::NoCurrentRecord, "No current record.");
    return rs;
}

std::string tableOf(jet::Recordset& rs, const char* field) {
    const std::string t = NzTrimStr(rs.Field(field));
    if (!isTableName(t)) throw jet::JetError(jet::err::ItemNotFound, "Not a table name: " + t);
    return t;
}

// Removes what was written of a document that could not be read whole.
void dropDocument(jet::Database& db, int32_t wizId, int32_t docEntry) {
    const std::string key = std::to_string(wizId), entry = std::to_string(docEntry);
    db.Execute("DELETE FROM tTempLineSerials WHERE WizFileID = " + key + " AND HeadNumber = " + entry,
               jet::dbFailOnError);
    db.Execute("DELETE FROM tTempDocLines WHERE WizFileID = " + key + " AND HeadNumber = " + entry,
               jet::dbFailOnError);
    db.Execute("DELETE FROM tTempDocHeaders WHERE WizFileID = " + key + " AND Number = " + entry,
               jet::dbFailOnError);
}

}  // namespace

DocReadResult ReadSBODocuments(jet::Database& tempDb, ado::Connection& company, const DocReadArgs& args,
                               const DocImportOptions& options, Progress& progress, const OnError& onError) {
    DocReadResult result;
    progress.Fraction(0);
    progress.Message(LangText(45));
    const DocImportValues values = ResolveDocImportOptions(options, args.DocKind, args.SBOVer);
    // Work orders and production orders are never saved as drafts.
    if (args.Drafts && (args.DocKind == 16 || args.DocKind == 17)) return result;

    DocReadErrors errors(onError);
    DocReadContext c{args,   options, values, {}, args.Drafts ? kDraftKind : args.DocKind, 0, company,
                     errors, {},      {},     {}};
    try {
        // The kind's object type, then the tables of the kind read (the drafts' on the draft pass).
        bool found = errors.Step([&] {
            jet::Recordset rs = wizFilesRow(tempDb, args.DocKind);
            c.ObjType = toInt16Checked(NzDbl(rs.Field("ObjType")));
        });
        found = found && errors.Step([&] {
            jet::Recordset rs = wizFilesRow(tempDb, c.WizID);
            c.Tables.HeaderTable = tableOf(rs, "Filename");
            c.Tables.LineTable = tableOf(rs, "LineFileName");
            const std::string cardTable = NzStrDef(rs.Field("CNameTbl"), "");
            c.Tables.CardAlias =
                (cardTable == "OCRD" || cardTable == "C" || values.Cols.CardFromPartner) ? "C" : "H";
        });
        jet::Recordset ranges;
        int32_t startEntry = 0;
        found = found && errors.Step([&] {
            ranges = tempDb.OpenRecordset("Select * From tWizFileRanges Where WizFileID=" +
                                          std::to_string(c.WizID));
            if (ranges.Eof()) throw jet::JetError(jet::err::NoCurrentRecord, "No current record.");
            startEntry = ranges.Field("FromIndx").toLong();
        });
        // Without its kind or its scan position nothing can be read.
        if (!found) return result;

        const std::string filter =
            BuildDocFilter("H", args.FromDate, args.ToDate, values.FromNum, values.ToNum, args.Drafts,
                           c.ObjType, startEntry, args.DocKind, args.SBOVer);
        result.Scope = {c.Tables.HeaderTable, c.Tables.LineTable, static_cast<int16_t>(c.WizID), filter};

        int32_t docCount = 0;
        if (!errors.Step([&] {
                ado::Recordset rs =
                    company.openRecordset(BuildDocCountQuery(values.Cols, c.Tables.HeaderTable, filter));
                docCount = rs.field("DocCount").toLong();
            })) {
            return result;
        }
        if (docCount <= 0) return result;

        // The rows of the read go in one transaction; taking the write lock
        // first makes a temporary database in use fail before any row.
        jet::BatchTransaction tx(tempDb);
        try {
            tempDb.Execute("DELETE FROM tTempDocHeaders WHERE 0", jet::dbFailOnError);
        } catch (const std::exception& e) {
            throw OperationError(DocReadErrors::kTitle, e.what());
        }
        try {
            const bool tablesOpen = errors.Step([&] {
                c.Lines = tempDb.OpenRecordset("tTempDocLines");
                c.Headers = tempDb.OpenRecordset("tTempDocHeaders");
                if (args.ReadSerials) c.Serials = tempDb.OpenRecordset("tTempLineSerials");
            });
            if (!tablesOpen) {
                tx.Commit();
                return result;
            }

            // The headers are taken whole first: each document's lines are another query.
            std::vector<CompanyRow> headers;
            // After a failed fetch the documents fetched before it are read.
            errors.Step([&] {
                ado::Recordset rs = company.openRecordset(
                    BuildDocHeaderQuery(values, c.Tables, args.SBOVer, args.AddressFrom, options.HeaderFields,
                                        options.CardFields, filter));
                ReadCompanyRows(rs, headers);
            });
            int32_t headCount = 0;
            // The first document that could not be read whole: the scan position stays before it.
            int32_t firstIncomplete = -1;
            for (const CompanyRow& header : headers) {
                int32_t docEntry = 0;
                ++headCount;
                if (errors.Step([&] { docEntry = header.field("DocEntry").toLong(); })) {
                    startEntry = docEntry;
                    bool complete = true;
                    if (WriteDocHeader(c, header)) {
                        complete = ReadDocLines(c, docEntry);
                        // A draft has no serial numbers of its own: the numbers recorded
                        // under its entry belong to the posted document of that entry.
                        if (complete && args.ReadSerials && !args.Drafts)
                            complete = ReadDocSerials(c, docEntry);
                        if (!complete) errors.Step([&] { dropDocument(tempDb, c.WizID, docEntry); });
                    } else if (!errors.Duplicate()) {
                        complete = false;
                    }
                    // A header already read (the kind read twice) keeps its lines as they are.
                    if (!complete && firstIncomplete < 0) firstIncomplete = docEntry;
                    tx.Row();
                }
                if (headCount % 5 == 0) {
                    progress.Fraction(static_cast<double>(headCount) / docCount);
                    progress.Pump();
                    if (progress.StopRequested()) break;
                }
            }

            // Finish.
            errors.Step([&] {
                tempDb.Execute(
                    "DELETE FROM tTempDocHeaders WHERE NOT EXISTS (SELECT RecID FROM tTempDocLines DL WHERE "
                    "DL.WizFileID = tTempDocHeaders.WizFileID AND DL.HeadNumber = tTempDocHeaders.Number)");
            });
            // The serial numbers of a document that lost its header would belong to nothing.
            if (args.ReadSerials) {
                errors.Step([&] {
                    tempDb.Execute(
                        "DELETE FROM tTempLineSerials WHERE NOT EXISTS (SELECT 1 FROM tTempDocHeaders H "
                        "WHERE "
                        "H.WizFileID = tTempLineSerials.WizFileID AND H.Number = "
                        "tTempLineSerials.HeadNumber)");
                });
            }
            if (!args.KeepScanPos && options.ToDocNum.empty() && headCount > 0) {
                const int32_t last = firstIncomplete >= 0 ? firstIncomplete - 1 : startEntry;
                if (errors.Step([&] { ranges.Edit(); })) {
                    errors.Step([&] { ranges.SetField("LastIndx", Variant(last)); });
                    errors.Step([&] { ranges.SetField("FromIndx", Variant(last + 1)); });
                    errors.Step([&] { ranges.Update(); });
                }
            }
            tx.Commit();
            progress.Fraction(0);
            // The entry of the last document read; none read gives 0.
            result.LastEntry = headCount > 0 ? startEntry : 0;
        } catch (const DocReadGaveUp&) {
            // Every row written so far stays.
            tx.Commit();
            throw;
        }
    } catch (const DocReadGaveUp&) {
        result.LastEntry = 0;
        result.GaveUp = true;
    }
    return result;
}

}  // namespace orvi
