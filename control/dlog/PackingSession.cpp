/*
 * Drives the packing of one document in the temporary database through SQLite. Each scan reads the
 * document's lines, fills the supplied quantity of matching lines in order until the scanned
 * quantity is used up, and reports whether the code was unknown, already complete or packed.
 * RunPrintRules takes that outcome and, through the ports, marks the document or line and asks for
 * labels, while Clear, Recalc, CheckDocument and MarkDocument reset, rebalance, check or select
 * the lines. Every write runs inside a WriteTransaction, so an exception part-way rolls the whole
 * step back. firstPrintDone_ is the only state kept between scans, and Clear resets it.
 */
#include "control/dlog/PackingSession.h"

#include <sqlite3.h>

#include <cmath>
#include <exception>
#include <limits>
#include <stdexcept>
#include <utility>

#include "control/data/Names.h"
#include "control/data/Shared.h"
#include "control/dlog/PackKeyMatch.h"
#include "platform/jet/JetError.h"

namespace orvi {

namespace {

// Every SQLite failure is reported as a JetError with this number, whatever its actual cause.
constexpr int kLockedError = 3260;  // the engine's "locked by another user"

[[noreturn]] void raise(sqlite3* db) {
    throw jet::JetError(kLockedError, sqlite3_errmsg(db));
}

void exec(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) raise(db);
}

// A write transaction taken at once (so a second writer waits at the start
// and not half-way), rolled back unless committed.
class WriteTransaction {
public:
    // BEGIN IMMEDIATE takes the write lock at once, so if another writer holds it the failure
    // surfaces here, before any line is read.
    explicit WriteTransaction(jet::Database& db) : db_(db.handle()) { exec(db_, "BEGIN IMMEDIATE"); }
    ~WriteTransaction() {
        // The rollback's own result is ignored, since this runs while unwinding or after a failed
        // commit.
        if (open_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    WriteTransaction(const WriteTransaction&) = delete;
    WriteTransaction& operator=(const WriteTransaction&) = delete;
    void Commit() {
        // open_ is cleared only after COMMIT succeeds, so a failed commit is still rolled back by
        // the destructor.
        exec(db_, "COMMIT");
        open_ = false;
    }
    sqlite3* handle() const { return db_; }

private:
    sqlite3* db_;
    bool open_ = true;
};

// One statement with bound values, run to its end.
class Statement {
public:
    Statement(sqlite3* db, const std::string& sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st_, nullptr) != SQLITE_OK) raise(db);
    }
    ~Statement() { sqlite3_finalize(st_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void Run(std::initializer_list<Variant> values) {
        // Resetting lets one prepared statement run once per line; each Run binds every
        // placeholder again in order, starting at 1.
        sqlite3_reset(st_);
        int i = 1;
        for (const Variant& v : values) bind(i++, v);
        // Any step result other than SQLITE_DONE, a busy lock for instance, throws and so leaves
        // the transaction to roll back.
        if (sqlite3_step(st_) != SQLITE_DONE) raise(db_);
    }

private:
    void bind(int i, const Variant& v) {
        // Null and Empty both bind SQL NULL and numbers bind as doubles. Other values bind as
        // text, which SQLite copies (SQLITE_TRANSIENT) because the local string ends with the
        // branch.
        if (v.isNull() || v.isEmpty())
            sqlite3_bind_null(st_, i);
        else if (v.isNumeric())
            sqlite3_bind_double(st_, i, v.toDouble());
        else {
            const std::string text = v.toString();
            sqlite3_bind_text(st_, i, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        }
    }
    sqlite3* db_;
    sqlite3_stmt* st_ = nullptr;
};

double numberOr0(const Variant& v) {
    return v.isNull() || v.isEmpty() ? 0.0 : v.toDouble();
}

// The line as the scan reads it.
struct Line {
    int64_t recId = 0;
    Variant key;
    double quantity = 0;
    double supplied = 0;
    Variant packUn;
    Variant subPackUn;
};

std::vector<Line> readLines(jet::Database& db, const PackDocument& doc) {
    std::vector<Line> lines;
    // Without a key field the lines query cannot be built, so the document reads as having no
    // lines and every scan finds nothing.
    if (doc.keyField.empty()) return lines;
    jet::Recordset rs = db.OpenRecordset(BuildDocLinesQuery(doc));
    while (!rs.Eof()) {
        Line line;
        line.recId = static_cast<int64_t>(rs.Field("RecID").toDouble());
        line.key = rs.Field("PartKey");
        line.quantity = numberOr0(rs.Field("Quantity"));
        line.supplied = numberOr0(rs.Field("SuppliedQty"));
        line.packUn = rs.Field("PackUN");
        line.subPackUn = rs.Field("SubPackUN");
        lines.push_back(std::move(line));
        rs.MoveNext();
    }
    return lines;
}

// Whether the supplied quantity fills a whole number of packs of the size:
// both rounded to whole numbers (halves to even) as a remainder is taken; a
// size that is missing, not positive or rounds to 0 never fills.
bool fillsPacks(double supplied, const Variant& size) {
    // Example: supplied 12 with size 6 fills; supplied 12.5 rounds to 12 and fills too; a size of
    // 2.5 rounds to 2, so a supplied 4 fills.
    if (size.isNull() || size.isEmpty()) return false;
    const double packSize = roundHalfEven(size.toDouble());
    // A size of 0.4 is positive but rounds to 0, and -3 is not positive; both are rejected before
    // fmod would divide by them.
    if (!(size.toDouble() > 0) || packSize < 1) return false;
    return std::fmod(roundHalfEven(supplied), packSize) == 0;
}

std::string docCondition(const PackDocument& doc, const char* numberColumn, const char* fileColumn) {
    std::string where = std::string(numberColumn) + " = " + std::to_string(doc.number);
    // Without a file id only the number selects the document, so headers with that number from
    // every file match.
    if (doc.wizFileId) where += std::string(" And ") + fileColumn + " = " + std::to_string(*doc.wizFileId);
    return where;
}

}  // namespace

PackDocument PackDocumentFromShared(std::optional<int32_t> wizFileId) {
    PackDocument doc;
    doc.number = shared().PackDocNumber;
    doc.wizFileId = wizFileId;
    doc.keyKind = shared().PackKeyKind;
    doc.keyField = GetPackKeyField();
    return doc;
}

std::string BuildDocLinesQuery(const PackDocument& doc) {
    return "SELECT " + doc.keyField +
           " As PartKey, tTempDocLines.ItemName, tTempDocLines.Quantity, tTempDocLines.SuppliedQty, "
           "tTempDocLines.BalanceQty, tTempDocLines.PackUN, tTempDocLines.Copies, tTempDocLines.SubPackUN, "
           "tTempDocLines.RecID"
           " FROM ((tTempDocLines INNER JOIN tItems ON tItems.ItemKey = tTempDocLines.ItemKey)"
           " INNER JOIN tTempDocHeaders ON tTempDocHeaders.WizFileID = tTempDocLines.WizFileID"
           " And tTempDocHeaders.Number = tTempDocLines.HeadNumber)"
           " Where " +
           docCondition(doc, "tTempDocLines.HeadNumber", "tTempDocLines.WizFileID") +
           " ORDER BY tTempDocLines.HeadNumber, tTempDocLines.LineNum";
}

// Parses VB-style number text and rounds it half to even, so "2.5" gives 2 and "3.5" gives 4. Text
// that does not parse, or whose rounded value falls outside -32768..32767, gives nothing.
std::optional<int16_t> PackingWholeNumber(std::string_view text) {
    double value = 0;
    if (!parseVbNumber(text, value)) return std::nullopt;
    const double whole = roundHalfEven(value);
    if (!(whole >= std::numeric_limits<int16_t>::min() && whole <= std::numeric_limits<int16_t>::max()))
        return std::nullopt;
    return static_cast<int16_t>(whole);
}

PackingSession::PackingSession(jet::Database& tempDb, PackDocument doc, PackingPorts ports)
    : db_(tempDb), doc_(std::move(doc)), ports_(std::move(ports)) {}

void PackingSession::play(int index) const {
    // Scan plays 1 when no line matched and 0 when every match was already complete, and a filled
    // pack also plays 0; soundFiles must hold both entries.
    if (ports_.playSound) ports_.playSound(ports_.soundFiles[static_cast<size_t>(index)]);
}

ScanOutcome PackingSession::Scan(std::string_view key, std::string_view quantityText,
                                 const PackingOptions& options) {
    ScanOutcome out;
    // An empty code or an unreadable quantity returns the default outcome without opening a
    // transaction or playing a sound.
    if (key.empty()) return out;
    const std::optional<int16_t> quantity = PackingWholeNumber(quantityText);
    if (!quantity) return out;

    WriteTransaction transaction(db_);
    Statement write(transaction.handle(),
                    "UPDATE tTempDocLines SET SuppliedQty = ?, BalanceQty = ? WHERE RecID = ?");
    double qty = *quantity;
    bool found = false;
    bool anyOpen = false;
    int written = 0;
    // Example: two matching lines need 5 each and have 2 and 0 supplied, and the scan is 4. The
    // first line takes 3 to reach 5, and the remaining 1 goes to the second, leaving 5 and 1.
    for (const Line& line : readLines(db_, doc_)) {
        if (!PackKeyMatches(line.key, key, doc_.keyKind)) continue;
        found = true;
        if (line.supplied == line.quantity) continue;  // complete before this scan
        anyOpen = true;
        double supplied = line.supplied;
        // Quantity beyond the line's need carries over to the next matching line; whatever is left
        // after the last one is dropped.
        if (supplied + qty > line.quantity) {
            qty -= line.quantity - supplied;
            supplied = line.quantity;
        } else {
            supplied += qty;
            qty = 0;
        }
        // Every open matching line is rewritten, even after qty reaches 0, and lineWritten
        // receives the running count.
        write.Run({Variant(supplied), Variant(line.quantity - supplied), Variant::fromInt64(line.recId)});
        ++written;
        if (ports_.lineWritten) ports_.lineWritten(written);
        // A line the scan left as it was fills no pack.
        if (supplied == line.supplied) continue;
        if (options.printEveryPack && fillsPacks(supplied, line.packUn)) out.packFull = true;
        if (options.printEverySubPack && fillsPacks(supplied, line.subPackUn)) out.subPackFull = true;
        if (options.printEveryGoodRead) out.everyRead = true;
    }
    // Committed before any sound or result, so the quantities are stored even if a port later
    // throws.
    transaction.Commit();

    if (!found) {
        play(1);
        out.result = ScanResult::NotFound;
    } else if (!anyOpen) {
        play(0);
        out.result = ScanResult::OverQuantity;
    } else {
        out.result = ScanResult::Packed;
    }
    return out;
}

void PackingSession::print(std::string_view key, int16_t copies) {
    try {
        // A failed marking is reported through markFailed, but printing still runs on whatever
        // Include values the rollback left.
        MarkDocument(key);
    } catch (const std::exception& e) {
        if (ports_.markFailed) ports_.markFailed(e.what());
    }
    try {
        if (ports_.printByDoc) ports_.printByDoc(1, copies);
    } catch (const std::exception&) {
        // A label run that fails while packing keeps the quantities and says nothing.
    }
}

void PackingSession::RunPrintRules(std::string_view key, const ScanOutcome& outcome,
                                   const PackingOptions& options) {
    // Only a scan that packed prints: an unknown code marks no line and leaves
    // the after-first-read print armed.
    if (outcome.result != ScanResult::Packed) return;
    // The after-first print fires once per session, until Clear arms it again.
    if (options.printAfterFirst && !firstPrintDone_) {
        print(key, 0);
        firstPrintDone_ = true;
    }
    if (outcome.subPackFull) print(key, 0);
    if (outcome.everyRead) print(key, 1);
    if (outcome.packFull) {
        // The copy count comes from the options text: unreadable text prints one label, and 0 or a
        // negative count prints none.
        const int16_t copies = PackingWholeNumber(options.everyPackCopies).value_or(1);
        // An empty key marks only the document's header and leaves every line's Include as it was.
        for (int16_t i = 0; i < copies; ++i) print("", 0);
        play(0);
    }
}

void PackingSession::Clear() {
    WriteTransaction transaction(db_);
    Statement write(transaction.handle(),
                    "UPDATE tTempDocLines SET SuppliedQty = 0, BalanceQty = Quantity WHERE RecID = ?");
    // Every line of the document is reset to nothing supplied with its full balance, and the
    // after-first print is armed again.
    for (const Line& line : readLines(db_, doc_)) write.Run({Variant::fromInt64(line.recId)});
    transaction.Commit();
    firstPrintDone_ = false;
}

void PackingSession::Recalc() {
    WriteTransaction transaction(db_);
    Statement write(transaction.handle(),
                    "UPDATE tTempDocLines SET BalanceQty = Quantity - SuppliedQty WHERE RecID = ?");
    for (const Line& line : readLines(db_, doc_)) write.Run({Variant::fromInt64(line.recId)});
    transaction.Commit();
}

// True when no line has a balance, with a Null balance counted as 0; a document without a key
// field counts as complete.
bool PackingSession::CheckDocument() {
    if (doc_.keyField.empty()) return true;
    jet::Recordset rs = db_.OpenRecordset(BuildDocLinesQuery(doc_));
    for (; !rs.Eof(); rs.MoveNext())
        if (numberOr0(rs.Field("BalanceQty")) != 0) return false;
    return true;
}

void PackingSession::MarkDocument(std::string_view key) {
    WriteTransaction transaction(db_);
    sqlite3* db = transaction.handle();
    // Every header's Include is rewritten, -1 for this document and 0 for all others.
    Statement headers(db, "UPDATE tTempDocHeaders SET Include = CASE WHEN " +
                              docCondition(doc_, "Number", "WizFileID") + " THEN -1 ELSE 0 END");
    headers.Run({});
    if (!key.empty()) {
        std::optional<int64_t> marked;
        // Only the first matching line is marked. With no match the CASE compares RecID with NULL,
        // which is never true, so every line gets 0.
        for (const Line& line : readLines(db_, doc_)) {
            if (PackKeyMatches(line.key, key, doc_.keyKind)) {
                marked = line.recId;
                break;
            }
        }
        Statement lines(db, "UPDATE tTempDocLines SET Include = CASE WHEN RecID = ? THEN -1 ELSE 0 END");
        lines.Run({marked ? Variant::fromInt64(*marked) : Variant::null()});
    }
    transaction.Commit();
}

void PackingSession::PrintDocument() {
    // Marks the header without touching the lines, and the missing port is checked only after that
    // marking is committed.
    MarkDocument("");
    if (!ports_.printByDoc) throw std::runtime_error("PrintByDoc is not available");
    ports_.printByDoc(1, 0);
}

}  // namespace orvi
