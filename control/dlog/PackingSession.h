// Packing one imported document by scanning codes: the scan that adds a
// scanned quantity to the supplied quantity of the matching lines, the print
// rules that follow it, clearing and recomputing the supplied quantities, the
// check that everything was supplied, and the marking of the document (and of
// one of its lines) for the card's label printing.
//
// The packed quantities live in tTempDocLines of the temporary document
// database, which the caller opens and passes in. Every change is one write
// transaction over the lines, found by their RecID, and is committed before
// anything prints, so a label run never holds the file and a crash never
// leaves half a scan. Printing and sounds go through the ports; the form that
// calls these shows the pictures, boxes and focus.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/jet/Database.h"
#include "platform/variant/Variant.h"

namespace orvi {

// The document being packed and the column its codes are matched against.
struct PackDocument {
    int32_t number = 0;
    // The document kind's file id; without it every document of that number
    // in the database is packed together.
    std::optional<int32_t> wizFileId;
    int16_t keyKind = 0;
    std::string keyField;  // "" when the key kind is unknown: no line matches
};

// The document of the shared packing values (PackDocNumber, PackKeyKind).
PackDocument PackDocumentFromShared(std::optional<int32_t> wizFileId = std::nullopt);

// The lines of the document with the tables they join: PartKey, ItemName,
// Quantity, SuppliedQty, BalanceQty, PackUN, Copies, SubPackUN, then RecID
// (kept hidden), in line order.
std::string BuildDocLinesQuery(const PackDocument& doc);

// The print options of the packing form.
struct PackingOptions {
    bool printEveryPack = false;
    bool printEverySubPack = false;
    bool printAfterFirst = false;
    std::string everyPackCopies = "1";
    bool printEveryGoodRead = false;
};

struct PackingPorts {
    // The card's PrintByDoc with Index 1; copies 0 when none is given.
    std::function<void(int16_t index, int16_t copies)> printByDoc;
    std::function<void(const std::string& path)> playSound;
    // 0 the alert sound, 1 the not-found sound.
    std::array<std::string, 2> soundFiles;
    // Shows why marking the document for printing failed; the print goes on.
    std::function<void(const std::string& description)> markFailed;
    // Called inside the scan's transaction after each line is written, before
    // the next one (a test pauses a scan there).
    std::function<void(int linesWritten)> lineWritten;
};

enum class ScanResult {
    Ignored,       // empty key or a quantity that is not a 16-bit number: nothing changed
    NotFound,      // no line has the key
    OverQuantity,  // every matching line was already complete: nothing changed
    Packed,        // lines took the quantity
};

struct ScanOutcome {
    ScanResult result = ScanResult::Ignored;
    bool packFull = false;
    bool subPackFull = false;
    bool everyRead = false;
};

class PackingSession {
public:
    PackingSession(jet::Database& tempDb, PackDocument doc, PackingPorts ports);

    const PackDocument& Document() const { return doc_; }

    // Adds the quantity to the lines of the key, carrying what a line cannot
    // take to the next matching line and dropping the rest; plays the
    // not-found or the alert sound. Raises the engine's error (the file
    // locked past the busy time-out) with nothing changed.
    ScanOutcome Scan(std::string_view key, std::string_view quantityText, const PackingOptions& options);
    // The print rules after a scan that packed or found nothing: after first
    // read, sub-pack full, every good read, pack full (then the alert sound).
    // A failing print is silent.
    void RunPrintRules(std::string_view key, const ScanOutcome& outcome, const PackingOptions& options);

    // Supplied quantities back to 0 and balances to the quantities; re-arms
    // the after-first-read print.
    void Clear();
    // Balances recomputed from the quantities and the supplied quantities.
    void Recalc();
    // True when every line's balance is 0 (an empty balance counts as 0).
    bool CheckDocument();
    // Includes this document's header only and, when key is not empty, only
    // the first of its lines that has the key (none when no line has it).
    void MarkDocument(std::string_view key);
    // Marks the header and prints (the print button, and Approve's marking
    // without the print). Raises what the marking or the card raises.
    void PrintDocument();

    bool FirstPrintDone() const { return firstPrintDone_; }

private:
    void print(std::string_view key, int16_t copies);
    void play(int index) const;

    jet::Database& db_;
    PackDocument doc_;
    PackingPorts ports_;
    bool firstPrintDone_ = false;
};

// The number of a quantity or copies text as a 16-bit whole number, halves
// to even; nothing when the text is not a number or out of range.
std::optional<int16_t> PackingWholeNumber(std::string_view text);

}  // namespace orvi
