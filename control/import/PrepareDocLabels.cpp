#include "control/import/PrepareDocLabels.h"

#include <algorithm>
#include <vector>

#include "control/data/LangText.h"
#include "control/data/LocalDbCreators.h"
#include "control/data/LocalDbFiles.h"
#include "control/data/Shared.h"
#include "platform/jet/Database.h"
#include "platform/variant/Variant.h"

namespace orvi {

namespace {

// The scan position of the drafts of every kind.
constexpr int32_t kDraftsKind = 100;
// Basic's error for a reader this version does not have.
constexpr int kNotAvailableInVersion = 445;

struct DocKind {
    int16_t docType;
    bool documents;
    bool drafts;
};

// The chosen kinds in key order, read whole before any reader writes the
// scan positions of the same file.
std::vector<DocKind> chosenKinds(jet::Database& db) {
    std::vector<DocKind> kinds;
    jet::Recordset rs = db.OpenRecordset(
        "SELECT DocType, Include, IncludeDraft FROM tDocTypes WHERE Include <> 0 OR IncludeDraft <> 0 "
        "ORDER BY DocType");
    for (; !rs.Eof(); rs.MoveNext()) {
        const Variant include = rs.Field("Include");
        const Variant includeDraft = rs.Field("IncludeDraft");
        kinds.push_back({rs.Field("DocType").toInteger(), !include.isNull() && include.toBool(),
                         !includeDraft.isNull() && includeDraft.toBool()});
    }
    rs.Close();
    return kinds;
}

class Preparation {
public:
    Preparation(const DocPrepOptions& o, const DocPrepReaders& r, Progress& p, const OnError& e)
        : options_(o), readers_(r), progress_(p), onError_(e) {}

    // Errors of the preparation's own work end it under its title.
    DocPrepResult Run() {
        try {
            return run();
        } catch (const OperationError&) {
            throw;
        } catch (const OptionsError&) {
            throw;
        } catch (const std::exception& e) {
            throw OperationError(kDocPrepErrorTitle, e.what());
        }
    }

private:
    DocPrepResult run() {
        progress_.Reset();
        if (!rebuild()) return DocPrepResult::Ended;
        shared().AddressSeparator = options_.addressSeparator;
        jet::Database db = jet::Database::Open(files_.tempDoc);
        const std::vector<DocKind> kinds = chosenKinds(db);
        int32_t lastDraft = 0;
        for (const DocKind& kind : kinds) {
            if (kind.documents && !read(db, kind.docType, false, options_.keepScanPosition, nullptr))
                return DocPrepResult::Ended;
            if (kind.drafts && !read(db, kind.docType, true, true, &lastDraft)) return DocPrepResult::Ended;
        }
        advanceDraftPosition(db, lastDraft);
        applyRules(db);
        db.Close();
        progress_.Fraction(1.0);
        progress_.Message(LangText(progress_.StopRequested() ? 89 : 38));
        return DocPrepResult::Finished;
    }

    // The log database when in use, then the two temporary databases, made
    // anew. A creator that fails has shown why; the run ends.
    bool rebuild() {
        const auto path = [&](std::string_view name) { return LocalDbPath(options_.folder.string(), name); };
        if (options_.useDeliveryLog) {
            files_.log = path(LogDBFileName);
            if (!std::filesystem::exists(files_.log)) files_.log = CreateLogDB(files_.log);
        }
        files_.tempItems = CreateTempItemsDB(path(TempItemsDBFileName), path(ItemsDBFileName));
        if (files_.tempItems.empty()) return false;
        files_.tempDoc =
            CreateTempDocDB(path(MainDBFileName), path(ItemsDBFileName), path(TempDocDBFileName), files_.log);
        return !files_.tempDoc.empty();
    }

    // One read and the item import after it; false when the run ends.
    bool read(jet::Database& db, int16_t docType, bool drafts, bool keepScanPosition, int32_t* lastEntry) {
        if (!readers_.readDocuments)
            throw VbError(kNotAvailableInVersion, "ReadSBODocuments is not available in this version");
        const std::optional<DocPrepRead> result =
            readers_.readDocuments(db, files_, docType, drafts, keepScanPosition);
        if (!result) return false;
        if (lastEntry) *lastEntry = std::max(*lastEntry, result->lastEntry);
        if (result->lastEntry == 0 || !options_.readDocItems) return true;
        if (!readers_.importItems)
            throw VbError(kNotAvailableInVersion, "ImportItemsAndRelated is not available in this version");
        if (readers_.importItems(files_, result->scope)) return true;
        return onError_ && onError_(LangText(30), LangText(51)) == ErrorAnswer::Continue;
    }

    // The drafts of all kinds share one scan position: it moves once, past
    // the highest draft read, so that no kind's drafts are skipped.
    void advanceDraftPosition(jet::Database& db, int32_t lastDraft) {
        if (lastDraft <= 0 || options_.keepScanPosition || options_.toDocNumGiven) return;
        db.Execute("UPDATE tWizFileRanges SET LastIndx = " + std::to_string(lastDraft) +
                       ", FromIndx = " + std::to_string(int64_t{lastDraft} + 1) +
                       " WHERE WizFileID = " + std::to_string(kDraftsKind),
                   jet::dbFailOnError);
    }

    void applyRules(jet::Database& db) {
        ApplyCopiesRule(db, options_.copies);
        ApplyGroupCopies(db);
        if (options_.leaveOutItemsNotForDocs) ExcludeItemsNotForDocuments(db);
        if (options_.useDeliveryLog && readers_.importTransports) readers_.importTransports(db, files_);
        SetLinePrices(db);
        if (options_.spreadTrees) SpreadProductTrees(db, options_.markTreeFathers);
        FillOrderParameter(db, options_.docLinesOrder, options_.docLinesPrm);
        SetLinePackUnits(db);
        if (options_.quantityAsCopies) QuantityAsCopies(db);
    }

    const DocPrepOptions& options_;
    const DocPrepReaders& readers_;
    Progress& progress_;
    const OnError& onError_;
    DocPrepFiles files_;
};

}  // namespace

DocPrepResult PrepareDocLabels(const DocPrepOptions& options, const DocPrepReaders& readers,
                               Progress& progress, const OnError& onError) {
    return Preparation(options, readers, progress, onError).Run();
}

}  // namespace orvi
