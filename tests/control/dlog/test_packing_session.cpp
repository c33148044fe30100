// The packing operations over a small temporary document database: one table
// of scan cases (quantities, carrying, complete lines, the reference as key,
// unknown codes, pack rules and copies), the after-first-read print over a
// sequence of scans, and the marking of a document for printing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/data/Shared.h"
#include "control/dlog/PackKeyMatch.h"
#include "control/dlog/PackingSession.h"
#include "platform/jet/Database.h"
#include "tests/control/dlog/PackingFixture.h"

namespace orvi::test {
namespace {

// PackDocumentFromShared reads the document number and key kind from the shared state, so both
// must be set before it is called. The wiz argument chooses the document kind: 1 is the kind the
// fixtures add first, and 2 selects another document with the same number.
PackDocument Doc(int number, int16_t kind, std::optional<int32_t> wiz = 1) {
    shared().PackDocNumber = number;
    shared().PackKeyKind = kind;
    return PackDocumentFromShared(wiz);
}

// One row of the scan table. Each supplied entry reads "supplied/balance" for one line in document
// order; for example, a line of 3 with 2 supplied shows "2.0/1.0".
struct ScanCase {
    const char* name;
    std::vector<FixtureLine> lines;
    int16_t keyKind;
    const char* key;
    const char* quantity;
    PackingOptions options;
    ScanResult result;
    std::vector<std::string> supplied;  // supplied/balance per line afterwards
    std::vector<std::string> events;    // sounds and prints, in order
};

// Copies are passed as text so that cases can check "abc", which prints one copy, and "0", which
// prints none.
PackingOptions Options(bool pack, bool subPack, bool everyRead, const char* copies = "1") {
    PackingOptions o;
    o.printEveryPack = pack;
    o.printEverySubPack = subPack;
    o.printEveryGoodRead = everyRead;
    o.everyPackCopies = copies;
    return o;
}

// Each case starts from a fresh database holding document 1:7 with reference 123. It also holds
// document 2:8, which has the same item, and the last check proves that a scan never touches it.
TEST(PackingSession, ScanCases) {
    const std::vector<FixtureLine> two = {{"A1", 3, 2}, {"C3", 5, 0}};
    // The event a pack print records: kind 1, number 7, with no key after the bar. Line prints
    // differ from it by ending in the scanned key.
    const std::string packed = "print 1 0 1:7 |";
    // The quantity is rounded half to even, so 2.5 adds 2 and 3.5 adds 4. Any excess over a line's
    // balance goes to the next open line with the same key, or is dropped if there is none. By
    // reference, a quantity of 4 fills A1's balance of 3 and puts the remaining 1 on C3. A pack of
    // 6 going from 5 to 6 prints its copies; going from 6 to 7 it prints nothing.
    const std::vector<ScanCase> cases = {
        {"empty key", two, 0, "", "1", {}, ScanResult::Ignored, {"2.0/1.0", "0.0/5.0"}, {}},
        {"quantity not a number", two, 0, "A1", "abc", {}, ScanResult::Ignored, {"2.0/1.0", "0.0/5.0"}, {}},
        {"quantity beyond 16 bits",
         two,
         0,
         "A1",
         "99999",
         {},
         ScanResult::Ignored,
         {"2.0/1.0", "0.0/5.0"},
         {}},
        {"2.5 adds 2", two, 0, "C3", "2.5", {}, ScanResult::Packed, {"2.0/1.0", "2.0/3.0"}, {}},
        {"3.5 adds 4", two, 0, "C3", "3.5", {}, ScanResult::Packed, {"2.0/1.0", "4.0/1.0"}, {}},
        {"0 is a good read adding nothing",
         two,
         0,
         "C3",
         "0",
         {},
         ScanResult::Packed,
         {"2.0/1.0", "0.0/5.0"},
         {}},
        {"-1 lowers the supplied quantity",
         two,
         0,
         "A1",
         "-1",
         {},
         ScanResult::Packed,
         {"1.0/2.0", "0.0/5.0"},
         {}},
        {"case does not matter", two, 0, "c3", "1", {}, ScanResult::Packed, {"2.0/1.0", "1.0/4.0"}, {}},
        {"3/2 scanned with 5, excess dropped",
         two,
         0,
         "A1",
         "5",
         {},
         ScanResult::Packed,
         {"3.0/0.0", "0.0/5.0"},
         {}},
        {"excess carried to the next line of the key",
         {{"A1", 3, 2}, {"C3", 5, 0}, {"A1", 2, 0}},
         0,
         "A1",
         "5",
         {},
         ScanResult::Packed,
         {"3.0/0.0", "0.0/5.0", "2.0/0.0"},
         {}},
        {"complete line: alert, nothing changed",
         {{"A1", 3, 3}},
         0,
         "A1",
         "1",
         {},
         ScanResult::OverQuantity,
         {"3.0/0.0"},
         {"sound alert.wav"}},
        {"an earlier open line takes it though a later one is complete",
         {{"A1", 3, 1}, {"A1", 2, 2}},
         0,
         "A1",
         "1",
         {},
         ScanResult::Packed,
         {"2.0/1.0", "2.0/0.0"},
         {}},
        {"not found",
         two,
         0,
         "ZZ",
         "1",
         Options(true, true, true),
         ScanResult::NotFound,
         {"2.0/1.0", "0.0/5.0"},
         {"sound notfound.wav"}},
        {"the reference spreads over the lines in order",
         {{"A1", 3, 0}, {"C3", 2, 0}, {"D4", 4, 0}},
         kPackKeyReference,
         "00123",
         "4",
         {},
         ScanResult::Packed,
         {"3.0/0.0", "1.0/1.0", "0.0/4.0"},
         {}},
        {"barcode as key", two, 2, "bc3", "1", {}, ScanResult::Packed, {"2.0/1.0", "1.0/4.0"}, {}},
        {"unknown key kind finds nothing",
         two,
         7,
         "A1",
         "1",
         {},
         ScanResult::NotFound,
         {"2.0/1.0", "0.0/5.0"},
         {"sound notfound.wav"}},
        {"pack of 6 going 5 to 6 prints the copies, then the alert",
         {{"A1", 10, 5, "6"}},
         0,
         "A1",
         "1",
         Options(true, false, false, "3"),
         ScanResult::Packed,
         {"6.0/4.0"},
         {packed, packed, packed, "sound alert.wav"}},
        {"pack of 6 going 6 to 7 prints nothing",
         {{"A1", 10, 6, "6"}},
         0,
         "A1",
         "1",
         Options(true, false, false, "3"),
         ScanResult::Packed,
         {"7.0/3.0"},
         {}},
        {"copies abc prints one",
         {{"A1", 10, 5, "6"}},
         0,
         "A1",
         "1",
         Options(true, false, false, "abc"),
         ScanResult::Packed,
         {"6.0/4.0"},
         {packed, "sound alert.wav"}},
        {"copies 0 prints none, still the alert",
         {{"A1", 10, 5, "6"}},
         0,
         "A1",
         "1",
         Options(true, false, false, "0"),
         ScanResult::Packed,
         {"6.0/4.0"},
         {"sound alert.wav"}},
        {"a pack size below a half never fills",
         {{"A1", 10, 0, "0.4"}},
         0,
         "A1",
         "1",
         Options(true, false, false),
         ScanResult::Packed,
         {"1.0/9.0"},
         {}},
        {"sub-pack and every read print the scanned line",
         {{"A1", 10, 0}, {"C3", 5, 0, "Null", "1"}},
         0,
         "C3",
         "1",
         Options(false, true, true),
         ScanResult::Packed,
         {"0.0/10.0", "1.0/4.0"},
         {"print 1 0 1:7 | C3", "print 1 1 1:7 | C3"}},
        {"lines the scan left unchanged fill no pack",
         {{"A1", 3, 0, "6", "1"}, {"C3", 6, 0, "6", "1"}},
         kPackKeyReference,
         "123",
         "1",
         Options(true, false, false),
         ScanResult::Packed,
         {"1.0/2.0", "0.0/6.0"},
         {}},
    };
    // Every case runs in its own fixture, and SCOPED_TRACE adds the case name to any failure.
    for (const ScanCase& c : cases) {
        SCOPED_TRACE(c.name);
        PackingFixture f;
        f.AddDocument(1, 7, 123, c.lines);
        f.AddDocument(2, 8, 124, {{"A1", 3, 0}});  // another document with the same item
        jet::Database db = jet::Database::Open(f.temp);
        PackingSession session(db, Doc(7, c.keyKind), f.RecordingPorts());
        const ScanOutcome out = session.Scan(c.key, c.quantity, c.options);
        // The print rules run as a separate step on the scan's outcome. Sounds from the scan and
        // prints from the rules therefore land in f.events in call order.
        session.RunPrintRules(c.key, out, c.options);
        EXPECT_EQ(out.result, c.result);
        EXPECT_EQ(f.Supplied(1, 7), c.supplied);
        EXPECT_EQ(f.events, c.events);
        EXPECT_EQ(f.Supplied(2, 8), std::vector<std::string>{"0.0/3.0"});
    }
}

// With printAfterFirst, the first good read of a session prints its line. An unknown code does not
// use up that print, and neither Recalc nor later reads restore it. Clear resets every supplied
// quantity to 0 and allows one more print, and a new session on the same database prints again.
TEST(PackingSession, AfterFirstReadPrintsOncePerOpeningAndAgainAfterClear) {
    PackingFixture f;
    f.AddDocument(1, 7, 123, {{"A1", 10, 0}, {"C3", 10, 0}});
    jet::Database db = jet::Database::Open(f.temp);
    PackingOptions options;
    options.printAfterFirst = true;
    auto scan = [&](PackingSession& s, const char* key) {
        f.events.clear();
        s.RunPrintRules(key, s.Scan(key, "1", options), options);
        return f.events;
    };
    using V = std::vector<std::string>;
    {
        PackingSession session(db, Doc(7, 0), f.RecordingPorts());
        EXPECT_EQ(scan(session, "ZZ"), V{"sound notfound.wav"});  // an unknown code leaves it armed
        EXPECT_EQ(scan(session, "C3"), V{"print 1 0 1:7 | C3"});
        EXPECT_EQ(scan(session, "A1"), V{});
        session.Recalc();
        EXPECT_EQ(scan(session, "A1"), V{});
        session.Clear();
        EXPECT_EQ(f.Supplied(1, 7), (V{"0.0/10.0", "0.0/10.0"}));
        EXPECT_EQ(scan(session, "A1"), V{"print 1 0 1:7 | A1"});
    }
    PackingSession reopened(db, Doc(7, 0), f.RecordingPorts());
    EXPECT_EQ(scan(reopened, "A1"), V{"print 1 0 1:7 | A1"});
}

TEST(PackingSession, RecalcAndCheckDocument) {
    PackingFixture f;
    f.AddDocument(1, 7, 123, {{"A1", 3, 0}, {"C3", 2, 0}});
    // Changes SuppliedQty directly without touching BalanceQty, so each balance still equals the
    // full quantity until Recalc.
    Exec(f.temp, "UPDATE tTempDocLines SET SuppliedQty = Quantity");  // as edited in the grid
    jet::Database db = jet::Database::Open(f.temp);
    PackingSession session(db, Doc(7, 0), f.RecordingPorts());
    // CheckDocument is false while a balance is not 0. After Recalc sets each balance to quantity
    // minus supplied, both balances are 0 and it becomes true.
    EXPECT_FALSE(session.CheckDocument());
    session.Recalc();
    EXPECT_EQ(f.Supplied(1, 7), (std::vector<std::string>{"3.0/0.0", "2.0/0.0"}));
    EXPECT_TRUE(session.CheckDocument());
    Exec(f.temp, "UPDATE tTempDocLines SET BalanceQty = Null WHERE LineNum = 0");
    EXPECT_TRUE(session.CheckDocument());  // an empty balance counts as 0
}

// Marks document 1:7 for printing. An empty key leaves every line's Include flag as it was. A key
// marks only the lines it matches, ignoring case, and clears the flags of the others.
TEST(PackingSession, MarkDocumentKeepsTheKindAndBindsTheKey) {
    PackingFixture f;
    f.AddDocument(1, 7, 123, {{"A1", 3, 0}, {"C3", 2, 0}, {"C3", 1, 0}});
    f.AddDocument(2, 7, 77, {{"C3", 3, 0}});  // another kind, same number
    Exec(f.temp, "UPDATE tTempDocLines SET Include = -1");
    jet::Database db = jet::Database::Open(f.temp);
    PackingSession session(db, Doc(7, 0), f.RecordingPorts());
    session.MarkDocument("");
    EXPECT_EQ(f.Marked(), "1:7 | A1 C3 C3 C3");  // line flags untouched
    session.MarkDocument("c3");
    EXPECT_EQ(f.Marked(), "1:7 | C3");
    EXPECT_EQ(Value(f.temp, "SELECT LineNum FROM tTempDocLines WHERE Include <> 0"), "1");
    // A key that contains quotes is matched as plain text. No line has it, so no line is marked.
    session.MarkDocument("x' OR '1'='1");
    EXPECT_EQ(f.Marked(), "1:7 |");  // no line has it: none marked
    PackingSession byReference(db, Doc(7, kPackKeyReference), f.RecordingPorts());
    // Under the reference kind, "0123" matches the document's reference 123 and marks A1.
    byReference.MarkDocument("0123");
    EXPECT_EQ(f.Marked(), "1:7 | A1");
    // Passing wiz 2 sets the printed document to 2:7, so the number alone does not pick the
    // document.
    PackingSession otherKind(db, Doc(7, 0, 2), f.RecordingPorts());
    otherKind.PrintDocument();
    EXPECT_EQ(f.events, std::vector<std::string>{"print 1 0 2:7 | A1"});
}

// Kind 0 compares whole strings with case ignored, so a prefix or an extra leading zero fails.
// kPackKeyReference compares numbers, so leading zeros match but a trailing zero does not. A Null
// line never matches, even an empty scan.
TEST(PackKeyMatches, OneRule) {
    struct Case {
        Variant line;
        const char* scanned;
        int16_t kind;
        bool match;
    };
    const Case cases[] = {
        {Variant("Ab-1"), "aB-1", 0, true},
        {Variant("Ab-1"), "Ab-", 0, false},
        {Variant("0123"), "123", 0, false},
        {Variant(int32_t{123}), "000123", kPackKeyReference, true},
        {Variant(int32_t{123}), "1230", kPackKeyReference, false},
        {Variant(int32_t{0}), "0", kPackKeyReference, true},
        {Variant::null(), "", 0, false},
        {Variant("שלום"), "שלום", 1, true},
    };
    // Adding the scanned key to the output shows which case failed.
    for (const Case& c : cases) EXPECT_EQ(PackKeyMatches(c.line, c.scanned, c.kind), c.match) << c.scanned;
}

}  // namespace
}  // namespace orvi::test
