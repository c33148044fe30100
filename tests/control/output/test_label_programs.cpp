// Label runs through the four label programs over delivery notes of the demo
// company read into the temporary document database: two lines of one
// document and one of another, the documents' customers with label files of
// their own. The programs are the recording automation double; the expected
// call logs are built from the run's events and each program's operations,
// with the records' values read straight from the databases.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>

#include "control/card/DocCommands.h"
#include "control/card/LabelProgramCommands.h"
#include "control/data/LabelFields.h"
#include "control/data/LangText.h"
#include "control/data/OperationError.h"
#include "control/import/ReadSBODocuments.h"
#include "control/output/LabelPrograms.h"
#include "control/output/PrintLabelsByOLE.h"
#include "platform/ado/Connection.h"
#include "platform/jet/Database.h"
#include "tests/control/output/LabelRunFixture.h"
#include "tests/support/RecordingAutomation.h"

using namespace orvi;
using namespace orvi::test;

namespace {

// ProgIDs the recording double registers, one for each of the four label programs, so that any
// label output code can create its program; the missing-program test registers none of them.
const std::vector<std::string> kProgIds{"LPPX.Application", "BarTender.Application", "NiceLabel.Application",
                                        "FastLabel.FastLabelX"};

// One label variable as a program receives it.
struct Var {
    // The name the program's variable call carries.
    std::string name;
    // The value as the run passes it; the CodeSoft call log shows this through
    // RecordingAutomation::Show, so record 0's name keeps its "/" there.
    Variant raw;
    // The text that BarTender, NiceLabel and FastLabel receive, with the separator, price format
    // and date text already applied.
    std::string text;
};

// What the run does, in the words of the label programs' operation table.
struct Event {
    // Each program turns a kind into its own calls in Calls, and some kinds produce nothing for
    // some programs: AddRecord only for FastLabel, and PageBreak nothing for BarTender and nothing
    // for NiceLabel outside A4.
    enum Kind { Open, Close, Vars, Print, PageBreak, AddRecord, EndRun } kind;
    std::string file;       // Open
    std::vector<Var> vars;  // Vars
    int copies = 0;         // Print
};

// The defaults let most call sites pass only the kind; Open fills file, Vars fills vars and Print
// fills copies.
Event Ev(Event::Kind kind, std::string file = {}, std::vector<Var> vars = {}, int copies = 0) {
    Event e{kind, std::move(file), std::move(vars), copies};
    return e;
}

// The calls of one program for the events: the operation table, written out.
std::vector<std::string> Calls(int16_t code, bool a4, const std::vector<Event>& events) {
    // Quotes a string argument the way the double writes it in its log.
    const auto q = [](const std::string& s) { return "\"" + s + "\""; };
    // The double logs the creation of the program object first, so every expected log starts with
    // the ProgID of the code.
    std::vector<std::string> out{"create " + LabelProgramProgId(code)};
    // Appends in the given order, which the exact comparison of logs depends on.
    const auto add = [&](std::initializer_list<std::string> lines) { out.insert(out.end(), lines); };
    for (const Event& e : events) {
        // Only used by Print events, where it becomes the copy count of the call.
        const std::string c = std::to_string(e.copies);
        // A code with no case adds nothing, and the expected log is then only the create line.
        switch (code) {
            case kCodeSoft:
                if (e.kind == Event::Open)
                    add({"app.Visible = False", "app.ActiveDocument", "doc.Open(" + q(e.file) + ")"});
                // A form feed goes out before each close, so a label file's pending output prints
                // before it is dropped.
                if (e.kind == Event::Close) add({"doc.FormFeed()", "doc.Close(0%)"});
                // Each variable costs two calls, the lookup and the assignment, and the assignment
                // shows the raw Variant rather than the text.
                if (e.kind == Event::Vars)
                    for (const Var& v : e.vars)
                        add({"doc.Variables(" + q(v.name) + ")",
                             "Variables(" + q(v.name) + ").Value = " + RecordingAutomation::Show(v.raw)});
                if (e.kind == Event::Print) add({"doc.PrintLabel(" + c + "%)"});
                // Both a page break and the end of the run only feed the form; CodeSoft gets no
                // close or quit for the last file at the end.
                if (e.kind == Event::PageBreak || e.kind == Event::EndRun) add({"doc.FormFeed()"});
                break;
            case kBarTender:
                if (e.kind == Event::Open)
                    add({"app.Visible = False", "app.Formats",
                         "formats.Open(" + q(e.file) + ", False, \"\")"});
                if (e.kind == Event::Close) add({"format.Close(1%)"});
                if (e.kind == Event::Vars)
                    for (const Var& v : e.vars)
                        add({"format.SetNamedSubStringValue(" + q(v.name) + ", " + q(v.text) + ")"});
                if (e.kind == Event::Print)
                    add({"format.IdenticalCopiesOfLabel = " + c + "%", "format.PrintOut(True, False)"});
                // Only Quit is logged at the end; the last format gets no Close call of its own.
                if (e.kind == Event::EndRun) add({"app.Quit(1%)"});
                break;
            case kNiceLabel:
                if (e.kind == Event::Open) {
                    // The double returns 7 from LabelOpen when the test sets that with Returns,
                    // and every later NiceLabel call passes this handle back.
                    add({"app.LabelOpen(" + q(e.file) + ") -> 7%"});
                    // In A4 mode each open label runs inside a session, and printing goes through
                    // the session.
                    if (a4) add({"app.LabelSessionStart(7%)"});
                }
                // The end of the run also closes the last label, since the event list ends with
                // EndRun rather than with a Close.
                if (e.kind == Event::Close || e.kind == Event::EndRun) {
                    // A session must end before its label closes.
                    if (a4) add({"app.LabelSessionEnd(7%)"});
                    add({"app.LabelClose(7%)"});
                    if (e.kind == Event::EndRun) add({"app.Quit()"});
                }
                if (e.kind == Event::Vars)
                    for (const Var& v : e.vars)
                        add({"app.LabelSetVar(7%, " + q(v.name) + ", " + q(v.text) + ", -9999%, -9999%)"});
                if (e.kind == Event::Print)
                    add({std::string(a4 ? "app.LabelSessionPrint" : "app.LabelPrint") + "(7%, \"" + c +
                         ",0\")"});
                // An A4 page break closes the session and opens a new one; outside A4 a break has
                // no call.
                if (e.kind == Event::PageBreak && a4)
                    add({"app.LabelSessionEnd(7%)", "app.LabelSessionStart(7%)"});
                break;
            case kFastLabel:
                if (e.kind == Event::Open) add({"app.LabelOpen(" + q(e.file) + ", \"\")"});
                // FastLabel prints what it has gathered when a file closes, at a page break and at
                // the end of the run.
                if (e.kind == Event::Close || e.kind == Event::PageBreak || e.kind == Event::EndRun)
                    add({"app.LabelPrint()"});
                if (e.kind == Event::Vars)
                    for (const Var& v : e.vars)
                        add({"app.LabelSetVar(" + q(v.name) + ", " + q(v.text) + ")"});
                // Print only sets the quantity; the output itself happens at the LabelPrint above.
                if (e.kind == Event::Print) add({"app.LabelQty = " + c + "%"});
                // Adds the next record to the label still open instead of reopening it.
                if (e.kind == Event::AddRecord) add({"app.AddRecord()"});
                break;
        }
    }
    return out;
}

// Prepares two documents in the temporary database, A with two included lines and B with one,
// whose customers CUSTA and CUSTB have label files a.lbl and b.lbl.
class LabelProgramRunTest : public LabelRunTest {
protected:
    void SetUp() override {
        // The headers and lines the queries below read come from this step.
        ReadDeliveryNotes(true);
        // Document A: the first with two lines or more; document B: the next one.
        const Rows docs =
            SqlRows(tempDoc(),
                    "SELECT H.WizFileID, H.Number, count(*) FROM tTempDocHeaders H JOIN tTempDocLines "
                    "L ON L.WizFileID = H.WizFileID AND L.HeadNumber = H.Number GROUP BY "
                    "H.WizFileID, H.Number ORDER BY H.WizFileID, H.Number");
        // The inner join leaves out headers without lines, so a row's count, text in column 2, is
        // at least 1.
        size_t a = 0;
        while (a < docs.size() && std::stoi(docs[a][2]) < 2) ++a;
        // B is the row after A, so A must not be the last row; B needs only one line, which the
        // join guarantees.
        ASSERT_LT(a + 1, docs.size());
        // Headers are keyed by Number, while lines point to their header through HeadNumber.
        docA_ = "WizFileID = " + docs[a][0] + " AND Number = " + docs[a][1];
        docB_ = "WizFileID = " + docs[a + 1][0] + " AND Number = " + docs[a + 1][1];
        lineA_ = "WizFileID = " + docs[a][0] + " AND HeadNumber = " + docs[a][1];
        lineB_ = "WizFileID = " + docs[a + 1][0] + " AND HeadNumber = " + docs[a + 1][1];
        // Leaves out every header and clears every original account, so only A and B take part and
        // no header names an original account unless a case sets one.
        SqlExec(tempDoc(), "UPDATE tTempDocHeaders SET Include = 0, OrigAccKey = NULL");
        // These account keys match the tAccountDef rows inserted below, which give each document
        // its label file.
        SqlExec(tempDoc(), "UPDATE tTempDocHeaders SET Include = -1, AccountKey = 'CUSTA' WHERE " + docA_);
        SqlExec(tempDoc(), "UPDATE tTempDocHeaders SET Include = -1, AccountKey = 'CUSTB' WHERE " + docB_);
        // All lines start out excluded; the loop below includes exactly three.
        SqlExec(tempDoc(), "UPDATE tTempDocLines SET Include = 0");
        // Lines: A's first two, B's first, with three known items and prices.
        const Rows keys = SqlRows(items(), "SELECT ItemKey FROM tItems ORDER BY ItemKey LIMIT 3");
        ASSERT_EQ(keys.size(), 3u);
        // Each pair is a lines where-clause and an offset in LineNum order: A's first and second
        // lines and B's first.
        const std::pair<std::string, int> lines[] = {{lineA_, 0}, {lineA_, 1}, {lineB_, 0}};
        // SQL literals: the NULL leaves record 1 without a price, which Vars expects as an empty
        // value.
        const char* prices[] = {"12.5", "NULL", "3"};
        // These counts are what the Print events of the item labels carry when no fixed copies are
        // set.
        const int copies[] = {2, 1, 3};
        for (int i = 0; i < 3; ++i) {
            const auto& [where, nth] = lines[i];
            // OFFSET nth picks the nth line of the document by LineNum, and [0][0] is its RecID.
            const std::string rec =
                SqlRows(tempDoc(), "SELECT RecID FROM tTempDocLines WHERE " + where +
                                       " ORDER BY LineNum LIMIT 1 OFFSET " + std::to_string(nth))[0][0];
            // The item key and price are written into the SQL as text.
            SqlExec(tempDoc(), "UPDATE tTempDocLines SET Include = -1, ItemKey = '" + keys[i][0] +
                                   "', Price = " + prices[i] + ", Copies = " + std::to_string(copies[i]) +
                                   " WHERE RecID = " + rec);
            // keys_ holds the keys in record order, so keys_[r] belongs to record r.
            keys_.push_back(keys[i][0]);
        }
        // A "/" and blanks in record 0's name exercise the separator, which gives "Box 10-20 big",
        // and the wrapping cases.
        SqlExec(items(), "UPDATE tItems SET ItemName = 'Box 10/20 big' WHERE ItemKey = '" + keys_[0] + "'");
        // FldID 0, FldMaxLen 0 and no Label2Name mean no second label, so by default each document
        // prints on its account's file; the edge cases change CUSTA's row.
        SqlExec(items(),
                "INSERT INTO tAccountDef (AccountKey, PriceList, LabelName, Include, FldID, FldMaxLen, "
                "Label2Name) VALUES ('CUSTA', 1, 'a.lbl', -1, 0, 0, NULL), ('CUSTB', 1, 'b.lbl', -1, 0, "
                "0, NULL)");
        // Due dates through the engine, as dates.
        jet::Database temp = jet::Database::Open(tempDoc());
        // A gets day 5 and B day 17 of the same month, which Vars turns back into the expected
        // date text.
        for (const auto& [doc, day] : {std::pair{docA_, 5}, std::pair{docB_, 17}}) {
            // Written through the engine as a date value, not as SQL text, so the run reads a date
            // field and formats it itself.
            jet::Recordset rs = temp.OpenRecordset("SELECT * FROM tTempDocHeaders WHERE " + doc);
            rs.Edit();
            rs.SetField("DocDueDate", Variant::date(dateSerial(2026, 3, day)));
            rs.Update();
        }
    }

    // The baseline options every test starts from; cases only change the parts they test.
    LabelProgramRunOptions Options(int16_t code) const {
        LabelProgramRunOptions o;
        // The fallback file: each document uses its account's LabelName when one is set, and with
        // neither the run fails.
        o.labelFile = "default.lbl";
        o.labelSoftware = code;
        o.dbPath = tempDoc();
        // Turns on the head, line and blank-line labels, which give the head.lbl, line.lbl and
        // blank-values prints traced in the first test.
        o.headLabel = o.lineLabel = o.blankLineLabel = true;
        // Replaces "/" in the values the item and head labels receive; the line label keeps the
        // raw name.
        o.separator = "-";
        // Copies of the head label as text; "2" gives head prints of 2, and "x" in one case gives
        // 1.
        o.headCopies = "2";
        o.headLabelFile = "head.lbl";
        o.lineLabelFile = "line.lbl";
        o.query.type = LabelQueryType::DocLines;
        // Indexes into kLabelFields; these four ticks give the variables Vars lists, in the same
        // order.
        for (int i : {0, 1, 6, 28}) {
            // The ticks and the field list are set together, so the query and the variables agree.
            o.query.ticked[static_cast<size_t>(i)] = true;
            o.fields.push_back({kLabelFields[i].record, kLabelFields[i].column, kLabelFields[i].kind});
        }
        return o;
    }

    // Runs the options against the double; the failure's text, or "" on success.
    std::string RunWith(const LabelProgramRunOptions& o, bool* result = nullptr) {
        // Only OperationError is caught; any other exception leaves the test as an error.
        try {
            const bool r =
                PrintLabelsByOLE(o, {registry, progress, [this](int16_t s) { waits.push_back(s); }});
            // PrintLabelsByOLE returns false when a run is stopped, so success and completion are
            // checked apart.
            if (result) *result = r;
            return "";
        } catch (const OperationError& e) {
            // Every failure this file triggers must carry text 1 as its title.
            EXPECT_EQ(e.Title(), LangText(1));
            if (result) *result = false;
            return e.what();
        }
    }

    // The variables of record r (0 to 2) as the run fills them.
    std::vector<Var> Vars(int r, bool slash) const {
        // Only record 0's name contains "/", so only that record differs between item or head
        // labels (slash true) and the line label (slash false); the other names are read from the
        // database as they stand.
        const std::string name = r == 0 ? (slash ? "Box 10-20 big" : "Box 10/20 big")
                                        : SqlRows(items(), "SELECT ItemName FROM tItems WHERE ItemKey = '" +
                                                               keys_[static_cast<size_t>(r)] + "'")[0][0];
        // The NULL price of record 1 arrives as an empty string, and the other prices as numbers.
        const Variant price = r == 0 ? Variant(12.5) : r == 1 ? Variant("") : Variant(3.0);
        // With no price format set, prices print with two decimals: 12.5 gives "12.50".
        const char* priceText = r == 0 ? "12.50" : r == 1 ? "" : "3.00";
        // Record 2 is B's line, and B's due day is 17.
        const int day = r == 2 ? 17 : 5;
        // The raw value stays unreplaced even for item labels, which is why the CodeSoft log shows
        // "/" while the text shows "-".
        const std::string raw = r == 0 ? "Box 10/20 big" : name;
        return {{"ItemKey", Variant(keys_[static_cast<size_t>(r)]), keys_[static_cast<size_t>(r)]},
                {"ItemName", Variant(raw), name},
                {"Price", price, priceText},
                {"DocDueDate", Variant::date(dateSerial(2026, 3, day)), day == 5 ? "05/03/26" : "17/03/26"}};
    }
    // The values of the blank line label: CodeSoft gets empty strings, and the other programs get
    // "." as both raw value and text.
    std::vector<Var> Blank(int16_t code) const {
        const std::string v = code == kCodeSoft ? "" : ".";
        return {{"ItemKey", Variant(v), v},
                {"ItemName", Variant(v), v},
                {"Price", Variant(v), v},
                {"DocDueDate", Variant(v), v}};
    }

    // Where the double registers its ProgIDs and where PrintLabelsByOLE looks them up; an empty
    // registry means no program exists.
    automation::Registry registry;
    // Holds the call log and the count of live objects, alive, which must return to 0 after every
    // run.
    RecordingAutomation programs;
    RecordingProgress progress;
    std::vector<int16_t> waits;
    std::vector<std::string> keys_;
    // Where-clauses for A's and B's headers (Number) and for their lines (HeadNumber).
    std::string docA_, docB_, lineA_, lineB_;
};

}  // namespace

TEST_F(LabelProgramRunTest, EachProgramGetsItsOperationsInTheRunsOrder) {
    using E = Event;
    // Every program runs the same data, so the logs differ only by the operation table in Calls.
    for (const int16_t code : {kCodeSoft, kBarTender, kNiceLabel, kFastLabel}) {
        for (const bool a4 : {false, true}) {
            // Only NiceLabel's calls depend on A4, so other programs run only once.
            if (a4 && code != kNiceLabel) continue;
            SCOPED_TRACE(LabelProgramName(code) + (a4 ? " A4" : ""));
            programs = RecordingAutomation{};
            programs.Register(registry, kProgIds);
            // LabelOpen returns 7 so that NiceLabel's later calls carry the handle 7%.
            if (code == kNiceLabel) programs.Returns("LabelOpen", Variant(int16_t{7}));
            // These names make the double's log read "doc", "formats" and "format", as Calls
            // writes them.
            programs.ChildName("ActiveDocument", "doc");
            programs.ChildName("Formats", "formats");
            programs.ChildName("Open", "format");
            progress = RecordingProgress{};
            LabelProgramRunOptions o = Options(code);
            o.a4 = a4;
            bool result = false;
            EXPECT_EQ(RunWith(o, &result), "");
            EXPECT_TRUE(result);

            std::vector<Event> ev;
            // Builds the events of one record: an optional head label, the item label, the line
            // label with unreplaced values, then an added record holding the blank values.
            const auto item = [&](int r, const std::string& file, int copies, bool head, bool reopen) {
                if (head) {
                    // The first head label opens with nothing yet open, so no Close comes before
                    // it.
                    if (!ev.empty()) ev.push_back(Ev(E::Close));
                    ev.push_back(Ev(E::Open, "head.lbl"));
                    ev.push_back(Ev(E::Vars, "", Vars(r, true)));
                    // The 2 comes from headCopies in Options.
                    ev.push_back(Ev(E::Print, "", {}, 2));
                }
                // The line label left line.lbl open, so every item label must close it and reopen
                // its own file.
                if (reopen) {
                    ev.push_back(Ev(E::Close));
                    ev.push_back(Ev(E::Open, file));
                }
                ev.push_back(Ev(E::Vars, "", Vars(r, true)));
                ev.push_back(Ev(E::Print, "", {}, copies));
                ev.push_back(Ev(E::Close));
                ev.push_back(Ev(E::Open, "line.lbl"));
                ev.push_back(Ev(E::Vars, "", Vars(r, false)));
                ev.push_back(Ev(E::Print, "", {}, 1));
                ev.push_back(Ev(E::AddRecord));
                ev.push_back(Ev(E::Vars, "", Blank(code)));
                ev.push_back(Ev(E::Print, "", {}, 1));
            };
            // A's two lines print on a.lbl with 2 and 1 copies, and only the first starts with a
            // head label.
            item(0, "a.lbl", 2, true, true);
            item(1, "a.lbl", 1, false, true);
            // B's one line prints on its account's b.lbl with 3 copies after its own head label.
            item(2, "b.lbl", 3, true, true);
            ev.push_back(Ev(E::EndRun));
            // The whole log must match call for call, so extra, missing or reordered calls all
            // fail.
            EXPECT_EQ(programs.log, Calls(code, a4, ev));
            // Every object the run created has been released.
            EXPECT_EQ(programs.alive, 0);
            EXPECT_EQ(progress.messages, std::vector<std::string>{LangText(44)});
            // One pump per record, three records.
            EXPECT_EQ(progress.pumps, 3);
            ASSERT_FALSE(progress.fractions.empty());
            // Progress starts at 0 and reaches 1 by the end.
            EXPECT_EQ(progress.fractions.front(), 0.0);
            EXPECT_EQ(progress.fractions.back(), 1.0);
        }
    }
}

namespace {

using Log = std::vector<std::string>;

// Counts log lines containing the part anywhere, so "LabelPrint(" also matches session calls
// unless the text is specific.
long Count(const std::vector<std::string>& log, const std::string& part) {
    return std::count_if(log.begin(), log.end(),
                         [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

// Keeps the matching lines in log order, so tests can compare sequences.
std::vector<std::string> Matching(const std::vector<std::string>& log, const std::string& part) {
    std::vector<std::string> out;
    for (const std::string& l : log)
        if (l.find(part) != std::string::npos) out.push_back(l);
    return out;
}

}  // namespace

// Each case changes the data and the options, runs once and checks the log; both databases are
// copied before the change and restored after, so cases do not affect one another.
TEST_F(LabelProgramRunTest, EdgeCases) {
    const auto accountA = [this](const std::string& set) {
        SqlExec(items(), "UPDATE tAccountDef SET " + set + " WHERE AccountKey = 'CUSTA'");
    };
    const auto barCode = [this](int r, const std::string& code) {
        SqlExec(items(),
                "UPDATE tItems SET BarCode = '" + code + "' WHERE ItemKey = '" + keys_[size_t(r)] + "'");
    };
    // data changes the databases before the run, options adjusts the baseline, and check gets the
    // log, the failure text ("" on success) and the result.
    const struct Case {
        const char* name;
        int16_t code;
        std::function<void()> data;
        std::function<void(LabelProgramRunOptions&)> options;
        std::function<void(const Log&, const std::string& failure, bool result)> check;
    } cases[] = {
        {"a file stays open for consecutive records", kNiceLabel, [] {},
         [](auto& o) { o.headLabel = o.lineLabel = o.blankLineLabel = false; },
         [](const Log& log, const std::string& f, bool r) {
             // With only item labels, A's two records share a.lbl, so it opens once, and B's b.lbl
             // opens once.
             EXPECT_EQ(f, "");
             EXPECT_TRUE(r);
             EXPECT_EQ(Matching(log, "LabelOpen"),
                       (Log{"app.LabelOpen(\"a.lbl\") -> 7%", "app.LabelOpen(\"b.lbl\") -> 7%"}));
             // Each of the two opens has its close, the last one through the end of the run.
             EXPECT_EQ(Count(log, "LabelClose"), 2);
         }},
        {"the original account's label wins", kNiceLabel,
         [&] {
             // A now names CUSTB as its original account, so A's lines take b.lbl, and CUSTA's
             // second-label settings no longer apply.
             SqlExec(tempDoc(), "UPDATE tTempDocHeaders SET OrigAccKey = 'CUSTB' WHERE " + docA_);
             accountA("FldID = 2, FldMaxLen = 1, Label2Name = 'two.lbl'");
         },
         [](auto& o) { o.headLabel = o.lineLabel = o.blankLineLabel = false; },
         [](const Log& log, const std::string&, bool) {
             // All three records use b.lbl, so it opens only once.
             EXPECT_EQ(Matching(log, "LabelOpen"), (Log{"app.LabelOpen(\"b.lbl\") -> 7%"}));
         }},
        {"a barcode longer than the account's length takes the second label", kNiceLabel,
         [&] {
             // FldID 2 compares the barcode's length with FldMaxLen: 13 digits is longer than 12
             // and takes two.lbl, while exactly 12 keeps a.lbl.
             accountA("FldID = 2, FldMaxLen = 12, Label2Name = 'two.lbl'");
             barCode(0, "1234567890123");
             barCode(1, "123456789012");
         },
         [](auto& o) { o.headLabel = o.lineLabel = o.blankLineLabel = false; },
         [](const Log& log, const std::string&, bool) {
             // Record 0 opens two.lbl, record 1 switches back to a.lbl, and B's line uses b.lbl.
             EXPECT_EQ(Matching(log, "LabelOpen"),
                       (Log{"app.LabelOpen(\"two.lbl\") -> 7%", "app.LabelOpen(\"a.lbl\") -> 7%",
                            "app.LabelOpen(\"b.lbl\") -> 7%"}));
         }},
        {"a second-label field other than 1 or 2 fails", kNiceLabel,
         [&] { accountA("FldID = 3, FldMaxLen = 12, Label2Name = 'two.lbl'"); },
         [](auto& o) { o.headLabel = o.lineLabel = o.blankLineLabel = false; },
         [](const Log& log, const std::string& f, bool r) {
             EXPECT_FALSE(r);
             // The account check fails at step 2, before any label is open, so LabelID is 0 and no
             // variable is named.
             EXPECT_NE(f.find(" In Line 2, LabelID = 0, Var = , Value = "), std::string::npos) << f;
             EXPECT_EQ(Count(log, "LabelOpen"), 0);
         }},
        {"fixed copies", kNiceLabel, [] {},
         [](auto& o) {
             o.headLabel = o.lineLabel = o.blankLineLabel = false;
             // Fixed copies replace every record's own count.
             o.copies = 4;
         },
         [](const Log& log, const std::string&, bool) {
             EXPECT_EQ(Matching(log, "LabelPrint"), Log(3, "app.LabelPrint(7%, \"4,0\")"));
         }},
        {"record copies, 0 among them", kNiceLabel,
         [&] { SqlExec(tempDoc(), "UPDATE tTempDocLines SET Copies = 0 WHERE Include <> 0 AND " + lineB_); },
         [](auto& o) { o.headLabel = o.lineLabel = o.blankLineLabel = false; },
         [](const Log& log, const std::string&, bool) {
             // A record count of 0 is passed through as "0,0" rather than being skipped or raised
             // to 1.
             EXPECT_EQ(Matching(log, "LabelPrint"),
                       (Log{"app.LabelPrint(7%, \"2,0\")", "app.LabelPrint(7%, \"1,0\")",
                            "app.LabelPrint(7%, \"0,0\")"}));
         }},
        {"price pattern, wrapping, head copies not a number", kFastLabel, [] {},
         [](auto& o) {
             // Head labels stay on, so each document's first record shows its price twice: once on
             // head.lbl and once on its item label.
             o.lineLabel = o.blankLineLabel = false;
             o.priceFormat = " 0.0 ";
             o.maxChars = "10";
             o.headCopies = "x";
         },
         [](const Log& log, const std::string&, bool) {
             // The pattern " 0.0 " gives one decimal with no blanks, and the NULL price stays
             // empty.
             EXPECT_EQ(Matching(log, "\"Price\""),
                       (Log{"app.LabelSetVar(\"Price\", \"12.5\")", "app.LabelSetVar(\"Price\", \"12.5\")",
                            "app.LabelSetVar(\"Price\", \"\")", "app.LabelSetVar(\"Price\", \"3.0\")",
                            "app.LabelSetVar(\"Price\", \"3.0\")"}));
             // Wrapped at blanks, then "/" replaced.
             const Log names = Matching(log, "Box");
             // Only record 0's head and item labels hold a name with "Box".
             ASSERT_EQ(names.size(), 2u);
             // Wrapping at 10 characters breaks the name with CRLF, and the "/" is replaced as
             // well.
             EXPECT_NE(names[0].find("\r\n"), std::string::npos);
             EXPECT_NE(names[0].find("10-20"), std::string::npos);
             // Head copies of "x" fall back to 1, while items keep 2, 1 and 3.
             EXPECT_EQ(Matching(log, "LabelQty"),
                       (Log{"app.LabelQty = 1%", "app.LabelQty = 2%", "app.LabelQty = 1%",
                            "app.LabelQty = 1%", "app.LabelQty = 3%"}));
             // The second record adds to the open label.
             EXPECT_EQ(Count(log, "AddRecord"), 1);
         }},
        {"a width that is not a number does not wrap; the delay waits", kFastLabel, [] {},
         [](auto& o) {
             o.headLabel = o.lineLabel = o.blankLineLabel = false;
             o.maxChars = "wide";
             o.printDelay = "2";
         },
         [this](const Log& log, const std::string&, bool) {
             // No CRLF: a width that is not a number leaves the name whole.
             EXPECT_EQ(Matching(log, "Box"), Log(1, "app.LabelSetVar(\"ItemName\", \"Box 10-20 big\")"));
             // One wait of 2 for each of the three records' prints.
             EXPECT_EQ(waits, (std::vector<int16_t>{2, 2, 2}));
         }},
        {"a delay that is not a number fails at the start", kNiceLabel, [] {},
         [](auto& o) { o.printDelay = "soon"; },
         [](const Log& log, const std::string& f, bool r) {
             EXPECT_FALSE(r);
             // The delay is checked at step 0, before any program is created, so the log stays
             // empty.
             EXPECT_NE(f.find(" In Line 0, LabelID = 0, Var = , Value = "), std::string::npos) << f;
             EXPECT_TRUE(log.empty());
         }},
        {"an empty item label file is an error", kNiceLabel,
         [&] { SqlExec(items(), "UPDATE tAccountDef SET LabelName = NULL"); },
         [](auto& o) {
             // With no account label file and no default, the run has no file to open.
             o.headLabel = o.lineLabel = o.blankLineLabel = false;
             o.labelFile = "";
         },
         [](const Log& log, const std::string& f, bool r) {
             EXPECT_FALSE(r);
             // The message names the missing default label file, and nothing is opened, set or
             // printed.
             EXPECT_NE(f.find("no default label file"), std::string::npos) << f;
             EXPECT_EQ(Count(log, "LabelOpen"), 0);
             EXPECT_EQ(Count(log, "LabelPrint"), 0);
             EXPECT_EQ(Count(log, "LabelSetVar"), 0);
         }},
        {"a missing database fails before the program starts", kNiceLabel, [] {},
         [](auto& o) { o.dbPath += ".missing"; },
         [](const Log& log, const std::string& f, bool r) {
             EXPECT_FALSE(r);
             // The database is opened at step 0, before the program is created, so the log is
             // empty.
             EXPECT_NE(f.find(" In Line 0, LabelID = 0"), std::string::npos) << f;
             EXPECT_TRUE(log.empty());
         }},
        {"an empty query fails after the program started", kNiceLabel,
         [&] { SqlExec(tempDoc(), "UPDATE tTempDocLines SET Include = 0"); }, [](auto&) {},
         [](const Log& log, const std::string& f, bool r) {
             EXPECT_FALSE(r);
             // The program is created first, then step 2 finds no records, and the program is quit
             // without any label call.
             EXPECT_NE(f.find(" In Line 2, LabelID = 0"), std::string::npos) << f;
             EXPECT_EQ(log, (Log{"create NiceLabel.Application", "app.Quit()"}));
         }},
        {"a page break per item in A4 sessions", kNiceLabel, [] {},
         [](auto& o) {
             o.headLabel = o.lineLabel = o.blankLineLabel = false;
             o.newPagePerItem = true;
             o.a4 = true;
         },
         [](const Log& log, const std::string&, bool) {
             // Open, session start, then per record a break (end and start) after the print.
             EXPECT_EQ(Count(log, "LabelSessionStart"), 2 + 3);
             // Ends pair with starts: three from the breaks, and two from closing a.lbl and b.lbl,
             // the last at the end of the run.
             EXPECT_EQ(Count(log, "LabelSessionEnd"), 3 + 2);
             // One session print per record.
             EXPECT_EQ(Count(log, "LabelSessionPrint"), 3);
         }},
        {"a FastLabel page break prints and starts afresh", kFastLabel, [] {},
         [](auto& o) {
             o.headLabel = o.lineLabel = o.blankLineLabel = false;
             o.newPagePerItem = true;
         },
         [](const Log& log, const std::string&, bool) {
             // Three breaks, the close of a.lbl and the end of the run.
             EXPECT_EQ(Count(log, "LabelPrint()"), 5);
             // A page break prints each record on its own, so no record is added to an open label.
             EXPECT_EQ(Count(log, "AddRecord"), 0);
         }},
        {"more records than a 16-bit count holds", kFastLabel,
         [&] {
             SqlExec(tempDoc(),
                     "INSERT INTO tTempDocLines (WizFileID, HeadNumber, LineNum, ItemKey, Copies, Include) "
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 32800) "
                     "SELECT L.WizFileID, L.HeadNumber, 100 + n.i % 20000, L.ItemKey, 1, -1 FROM n, "
                     "(SELECT * FROM tTempDocLines WHERE Include <> 0 AND " +
                         lineB_ + ") L");
         },
         [](auto& o) { o.headLabel = o.lineLabel = o.blankLineLabel = false; },
         [](const Log& log, const std::string& f, bool r) {
             EXPECT_EQ(f, "");
             EXPECT_TRUE(r);
             // One quantity call for every record, with no failure.
             EXPECT_EQ(Count(log, "LabelQty"), 32803);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh double, registry, progress and wait list for each case, so the checks see only
        // this case's run.
        programs = RecordingAutomation{};
        registry = automation::Registry{};
        programs.Register(registry, kProgIds);
        programs.Returns("LabelOpen", Variant(int16_t{7}));
        progress = RecordingProgress{};
        waits.clear();
        // The backups hold the SetUp state, and copying them back after the check undoes this
        // case's data changes.
        const std::string backupTemp = tempDoc() + ".bak", backupItems = items() + ".bak";
        std::filesystem::copy_file(tempDoc(), backupTemp, std::filesystem::copy_options::overwrite_existing);
        std::filesystem::copy_file(items(), backupItems, std::filesystem::copy_options::overwrite_existing);
        c.data();
        LabelProgramRunOptions o = Options(c.code);
        c.options(o);
        // Starts at true, so a case that fails must see RunWith set it to false.
        bool result = true;
        const std::string failure = RunWith(o, &result);
        c.check(programs.log, failure, result);
        EXPECT_EQ(programs.alive, 0);
        std::filesystem::copy_file(backupTemp, tempDoc(), std::filesystem::copy_options::overwrite_existing);
        std::filesystem::copy_file(backupItems, items(), std::filesystem::copy_options::overwrite_existing);
    }
}

TEST_F(LabelProgramRunTest, AFailureNamesItsStepAndPrintsNothingMore) {
    // The program fails at the item label's second variable of the first record.
    const struct {
        int16_t code;
        // Each expectation sets no lines or copies for the item label, so the first record's
        // second variable is ItemName on a.lbl.
        const char* failing;  // the failing call
        Log after;            // the calls after it
        const char* where;
    } cases[] = {
        {kNiceLabel,
         "app.LabelSetVar(7%, \"ItemName\", \"Box 10-20 big\", -9999%, -9999%)",
         {"app.LabelClose(7%)", "app.Quit()"},
         " In Line 7, LabelID = 7, Var = ItemName, Value = Box 10-20 big"},
        {kBarTender,
         "format.SetNamedSubStringValue(\"ItemName\", \"Box 10-20 big\")",
         {"format.Close(1%)", "app.Quit(1%)"},
         " In Line 7, LabelID = 0, Var = ItemName, Value = Box 10-20 big"},
        {kCodeSoft,
         "Variables(\"ItemName\").Value = \"Box 10/20 big\"",
         {"doc.Close(0%)"},
         " In Line 7, LabelID = 0, Var = ItemName, Value = Box 10-20 big"},
        {kFastLabel,
         "app.LabelSetVar(\"ItemName\", \"Box 10-20 big\")",
         {},
         " In Line 7, LabelID = 0, Var = ItemName, Value = Box 10-20 big"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(LabelProgramName(c.code));
        LabelProgramRunOptions o = Options(c.code);
        o.headLabel = o.lineLabel = o.blankLineLabel = false;
        // A clean run gives the position of the failing call.
        programs = RecordingAutomation{};
        registry = automation::Registry{};
        programs.Register(registry, kProgIds);
        programs.Returns("LabelOpen", Variant(int16_t{7}));
        programs.ChildName("ActiveDocument", "doc");
        programs.ChildName("Formats", "formats");
        programs.ChildName("Open", "format");
        RunWith(o);
        const Log clean = programs.log;
        const auto at = std::find(clean.begin(), clean.end(), c.failing);
        ASSERT_NE(at, clean.end());
        // FailAt counts calls from 1 and includes the create line, so n is the failing call's
        // position in the log.
        const int n = static_cast<int>(at - clean.begin()) + 1;

        // The log is cleared so that only the failing run is compared.
        programs.log.clear();
        programs.FailAt(n, 1001, "Printer jammed");
        progress = RecordingProgress{};
        bool result = true;
        // The error text is the double's message followed by the step, the label handle, the
        // variable and its text value.
        EXPECT_EQ(RunWith(o, &result), std::string("Printer jammed") + c.where);
        EXPECT_FALSE(result);
        // The log must equal the clean run up to and including the failing call, followed only by
        // each program's cleanup: NiceLabel and BarTender close and quit, CodeSoft only closes,
        // FastLabel makes no further call.
        Log want(clean.begin(), at + 1);
        want.insert(want.end(), c.after.begin(), c.after.end());
        EXPECT_EQ(programs.log, want);
        EXPECT_EQ(programs.alive, 0);
        // A failed run leaves no progress message.
        EXPECT_TRUE(progress.messages.empty());
    }
}

TEST_F(LabelProgramRunTest, StopEndsTheRunAfterTheLabelInHand) {
    programs.Register(registry, kProgIds);
    programs.Returns("LabelOpen", Variant(int16_t{7}));
    // The stop arrives at the second pump, that is, while record 1 is being handled.
    progress.StopAtPump(2);
    LabelProgramRunOptions o = Options(kNiceLabel);
    bool result = true;
    EXPECT_EQ(RunWith(o, &result), "");
    // A stopped run returns false without throwing, and shows message 89.
    EXPECT_FALSE(result);
    EXPECT_EQ(progress.messages, std::vector<std::string>{LangText(89)});
    // The second record's item label prints; no line label follows; the run ends.
    const std::vector<std::string> tail(programs.log.end() - 3, programs.log.end());
    EXPECT_EQ(tail,
              (std::vector<std::string>{"app.LabelPrint(7%, \"1,0\")", "app.LabelClose(7%)", "app.Quit()"}));
    // B's label file is never opened.
    EXPECT_EQ(Count(programs.log, "LabelOpen(\"b.lbl\""), 0);
}

// Nothing is registered, so no program can be created.
TEST_F(LabelProgramRunTest, NoLabelProgramExistsOnThisSystem) {
    const struct {
        int16_t code;
        const char* says;
    } cases[] = {
        {kCodeSoft,
         "The label program CodeSoft (LPPX.Application) does not exist on this system; labels print "
         "here through the HTML label page. In Line 2, LabelID = 0, Var = , Value = "},
        {kNiceLabel,
         "The label program NiceLabel (NiceLabel.Application) does not exist on this system; labels "
         "print here through the HTML label page. In Line 2, LabelID = 0, Var = , Value = "},
        {6,
         "The label output code 6 names no label program; labels print here through the HTML label page. In "
         "Line 2, LabelID = 0, Var = , Value = "},
    };
    // Each case fails at step 2 with its message; code 6 is no known program at all.
    for (const auto& c : cases) {
        bool result = true;
        EXPECT_EQ(RunWith(Options(c.code), &result), c.says);
        EXPECT_FALSE(result);
    }
}

TEST_F(LabelProgramRunTest, TheCardReportsTheMissingProgramAndStaysUsable) {
    const forms::Form f = card->Controls();
    // The card's NiceLabel choice is not registered with the card's classes, so the run fails.
    f.control("OptOLE", 0).setProperty("Value", Variant(true));  // NiceLabel
    f.control("txtLabelName").setText("item.lbl");
    Mark(keys_[0], 1);
    // Answers the message box the failure raises.
    ui_.queueAnswer(forms::MsgAnswer::OK);
    cmdPrintItmes_Click(*card);
    // Exactly one box: the failure, titled with text 1, critical, naming the program and step 2.
    ASSERT_EQ(ui_.messages().size(), 1u);
    const auto& box = ui_.messages()[0];
    EXPECT_EQ(box.title, LangText(1));
    EXPECT_EQ(box.icon, forms::MsgIcon::Critical);
    EXPECT_NE(box.text.find("NiceLabel"), std::string::npos) << box.text;
    EXPECT_NE(box.text.find(" In Line 2, "), std::string::npos) << box.text;
    // The success message does not appear, and the card no longer counts a run as going on.
    EXPECT_NE(f.control("Message1").caption(), LangText(44));
    EXPECT_FALSE(card->OperationRunning());
    // The card goes on: the HTML label page prints the same items.
    f.control("OptOLE", 3).setProperty("Value", Variant(true));
    cmdPrintItmes_Click(*card);
    EXPECT_EQ(windows.pages.size(), 1u);
}

TEST_F(LabelProgramRunTest, StopOnTheCardEndsTheRunAndOtherCommandsWaitMeanwhile) {
    RecordingAutomation niceLabel;
    // Registers NiceLabel where the card creates programs; the class is removed at the end, so
    // later tests find it missing again.
    niceLabel.Register(shared().Classes, {"NiceLabel.Application"});
    niceLabel.Returns("LabelOpen", Variant(int16_t{7}));
    const forms::Form f = card->Controls();
    f.control("OptOLE", 0).setProperty("Value", Variant(true));  // NiceLabel
    f.control("txtLabelName").setText("item.lbl");
    // Ticks one field to send.
    f.control("ChkFldSend", 0).setProperty("Value", Variant(int16_t{1}));
    for (const std::string& key : keys_) Mark(key, 1);
    // At the first DoEvents the run is in progress: a second print click is refused and Stop is
    // pressed.
    ui_.onDoEvents([&](int n) {
        if (n != 1) return;
        cmdPrintItmes_Click(*card);  // refused while the run goes on
        card->cmdStop_Click();
    });
    cmdPrintItmes_Click(*card);
    // No box: the refused click shows no message and the stop is not a failure.
    EXPECT_TRUE(ui_.messages().empty()) << ui_.messages()[0].text;
    // The refused click created no second program.
    EXPECT_EQ(Count(niceLabel.log, "create"), 1);
    // Only one label printed before the stop took effect.
    EXPECT_EQ(Count(niceLabel.log, "LabelPrint("), 1);
    const Log tail(niceLabel.log.end() - 2, niceLabel.log.end());
    // The stop closes the open label and quits the program.
    EXPECT_EQ(tail, (Log{"app.LabelClose(7%)", "app.Quit()"}));
    EXPECT_EQ(f.control("Message1").caption(), LangText(89));
    EXPECT_FALSE(card->OperationRunning());
    shared().Classes.remove("NiceLabel.Application");
}

TEST_F(LabelProgramRunTest, TheCardsControlsGiveTheRunsOptionsAsTyped) {
    const forms::Form f = card->Controls();
    // Delay, width and price pattern are copied from their boxes as typed, with no trimming or
    // parsing.
    f.control("txtPrintDelay").setText("soon");
    f.control("txtMaxChars").setText(" 12");
    f.control("txtPriceFormat").setText(" 0.0 ");
    f.control("txtLabelNameHead").setText("head.lbl");
    f.control("txtLabelNameLine").setText("line.lbl");
    // OptPrinter index 0 gives the A4 mode.
    f.control("OptPrinter", 0).setProperty("Value", Variant(true));
    for (int i : f.indexes("ChkFldSend"))
        f.control("ChkFldSend", i).setProperty("Value", Variant(int16_t{0}));
    // Ticked in reverse order, yet the fields come out in index order.
    for (int i : {28, 6, 0}) f.control("ChkFldSend", i).setProperty("Value", Variant(int16_t{1}));
    PrintLabelsByOLEArgs args;
    args.labelFile = "item.lbl";
    args.copies = 2;
    args.queryType = LabelQueryType::DocLines;
    args.labelSoftware = kNiceLabel;
    args.dbPath = tempDoc();
    args.lineLabel = true;
    args.separator = "-";
    args.headCopies = "x";
    // The args give file, copies, query type, program, database and label flags; the card's
    // controls give the rest.
    const LabelProgramRunOptions o = ReadLabelProgramOptions(f, args);
    EXPECT_EQ(o.printDelay, "soon");
    EXPECT_EQ(o.maxChars, " 12");
    EXPECT_EQ(o.priceFormat, " 0.0 ");
    // headLabel is not set in the args, so the head label file is left empty.
    EXPECT_EQ(o.headLabelFile, "");  // no head labels asked for
    EXPECT_EQ(o.lineLabelFile, "line.lbl");
    EXPECT_TRUE(o.a4);
    EXPECT_EQ(o.headCopies, "x");
    EXPECT_EQ(o.copies, 2);
    EXPECT_EQ(o.query.type, LabelQueryType::DocLines);
    using F = LabelProgramRunOptions::Field;
    // Each field keeps its name as record and column, and its kind as text "1" to "3".
    EXPECT_EQ(o.fields,
              (std::vector<F>{
                  {"ItemKey", "ItemKey", "1"}, {"Price", "Price", "2"}, {"DocDueDate", "DocDueDate", "3"}}));
    EXPECT_TRUE(o.query.ticked[6] && o.query.ticked[28] && !o.query.ticked[1]);
    // The options run as typed: the delay fails at the start.
    RecordingProgress p;
    try {
        // No wait callback is needed, since the delay fails before any print.
        PrintLabelsByOLE(o, {registry, p, {}});
        ADD_FAILURE() << "ran";
    } catch (const OperationError& e) {
        // The delay "soon" fails at step 0, as in the edge cases.
        EXPECT_NE(std::string(e.what()).find(" In Line 0,"), std::string::npos) << e.what();
    }
}
