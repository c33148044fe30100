// The packing form over documents the document import read from the demo
// company: codes typed into the real key box and Enter, the grid, pictures,
// colours, boxes, the print and sound ports, options and approval.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "control/data/Shared.h"
#include "control/dlog/frmDocPacking.h"
#include "platform/forms/GridControl.h"
#include "tests/control/select/SelectFixture.h"

using namespace orvi;
using test::Exec;
using test::Rows;
using test::Value;

namespace {

// The imported demo documents come from the base fixture; this fixture adds a packing form built
// by open, the events its print and sound ports record, and a code typed into the key box while a
// label prints.
class DocPacking : public test::SelectFormTest {
protected:
    // The document's lines as the packing form lists them, by a query of
    // both files: "key|quantity" in line order.
    std::vector<std::string> DocLines(int kind, int number) {
        // Opened read-only; the items file is attached as "it" so the join drops lines whose item
        // is not in tItems, and the list holds only known items.
        sqlite3* db = nullptr;
        sqlite3_open_v2(TempDoc().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_exec(db, ("ATTACH '" + Items() + "' AS it").c_str(), nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(
            db,
            ("SELECT L.ItemKey || '|' || L.Quantity FROM tTempDocLines L JOIN it.tItems I "
             "ON I.ItemKey = L.ItemKey WHERE L.WizFileID = " +
             std::to_string(kind) + " AND L.HeadNumber = " + std::to_string(number) + " ORDER BY L.LineNum")
                .c_str(),
            -1, &st, nullptr);
        std::vector<std::string> rows;
        // Each row's text is the key, a bar and the quantity as SQLite renders it.
        while (sqlite3_step(st) == SQLITE_ROW)
            rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        sqlite3_close(db);
        return rows;
    }

    // The form reads the document number, key kind and sound files from the shared state when
    // shown, so they are set before Show; the previous form is destroyed when the pointer takes
    // the new one.
    frmDocPacking& open(int kind, int number, int16_t keyKind = 0) {
        shared().PackDocNumber = number;
        shared().PackKeyKind = keyKind;
        // Index 0 is the sound played on an excess and index 1 on an unknown code, as the events
        // below show.
        shared().SoundFiles = {"alert.wav", "notfound.wav"};
        form = std::make_unique<frmDocPacking>();
        if (kind >= 0) form->WizFileID = kind;  // a kind below 0: the form finds it
        form->PrintByDoc = [this](int16_t index, int16_t copies) {
            events.push_back("print " + std::to_string(index) + " " + std::to_string(copies));
            // Typing from inside the print port puts keys into the box while the form is still
            // handling the scan that printed.
            if (typeWhilePrinting) QTest::keyClicks(keyBox(), typeWhilePrinting);
        };
        form->PlaySound = [this](const std::string& path) { events.push_back("sound " + path); };
        form->Show();
        return *form;
    }
    // qobject_cast gives null if the control's widget is not a line edit.
    QLineEdit* keyBox() { return qobject_cast<QLineEdit*>(form->form().control("txtSearchKey").widget()); }
    QLineEdit* box(const char* name) { return qobject_cast<QLineEdit*>(form->form().control(name).widget()); }
    // The quantity is set before the keys because Enter reads it; the keys add to what the box
    // holds, so tests clear a code the form kept.
    void scan(const std::string& key, const char* quantity = nullptr) {
        if (quantity) box("txtQuantity")->setText(quantity);
        QTest::keyClicks(keyBox(), QString::fromStdString(key));
        QTest::keyClick(keyBox(), Qt::Key_Return);
    }
    // The result image is compared by its label text with the ImgGood or ImgBad symbol.
    std::string result() {
        return qobject_cast<QLabel*>(form->form().control("ImgResult").widget())->text().toStdString();
    }
    std::string symbol(const char* image) {
        return qobject_cast<QLabel*>(form->form().control(image).widget())->text().toStdString();
    }
    // All lines' "supplied/balance", each followed by a space, to compare a document before and
    // after a scan.
    std::string supplied(int kind, int number) {
        std::string all;
        for (const auto& r : Rows(TempDoc(),
                                  "SELECT SuppliedQty || '/' || BalanceQty FROM tTempDocLines "
                                  "WHERE WizFileID = " +
                                      std::to_string(kind) + " AND HeadNumber = " + std::to_string(number) +
                                      " ORDER BY LineNum"))
            all += r + " ";
        return all;
    }
    // The balance cell's background of a grid row; row 0 is the heading, so row 1 is the first
    // line.
    int32_t color(int row) {
        return form->VSDocLines().Cell(forms::CellSetting::BackColor, row, kPackBalanceCol).toLong();
    }

    // A document of the import with at least two lines of known items.
    std::pair<int, int> someDocument() {
        // Headers in kind and number order; each "kind number" row is split at its space, and the
        // first document with two or more known-item lines wins, else the test fails and {0, 0} is
        // returned.
        for (const auto& r : Rows(TempDoc(),
                                  "SELECT WizFileID || ' ' || Number FROM tTempDocHeaders "
                                  "ORDER BY WizFileID, Number")) {
            const int kind = std::stoi(r.substr(0, r.find(' ')));
            const int number = std::stoi(r.substr(r.find(' ') + 1));
            if (DocLines(kind, number).size() >= 2) return {kind, number};
        }
        ADD_FAILURE() << "no document with two lines";
        return {0, 0};
    }

    // The document's Reference1 as the temporary database holds it.
    std::string referenceOf(int kind, int number) {
        return Value(TempDoc(), "SELECT Reference1 FROM tTempDocHeaders WHERE WizFileID = " +
                                    std::to_string(kind) + " AND Number = " + std::to_string(number));
    }

    // A document of another kind (99) under the number, with the reference
    // (an SQL literal) and one line of the item, left out.
    void addOtherKindDocument(int number, const std::string& reference, const std::string& itemKey) {
        // A kind 99 header left unmarked, with one line of quantity 5, nothing supplied and
        // balance 5.
        Exec(TempDoc(),
             "INSERT INTO tTempDocHeaders (WizFileID, Number, Reference1, DocDate, Include) VALUES (99, " +
                 std::to_string(number) + ", " + reference + ", 46300, 0)");
        Exec(TempDoc(),
             "INSERT INTO tTempDocLines (WizFileID, HeadNumber, LineNum, ItemKey, ItemName, Quantity, "
             "SuppliedQty, BalanceQty, Include) VALUES (99, " +
                 std::to_string(number) + ", 0, '" + itemKey + "', 'x', 5, 0, 5, 0)");
    }

    std::unique_ptr<frmDocPacking> form;
    std::vector<std::string> events;
    const char* typeWhilePrinting = nullptr;
};

// The text before the bar, or the whole line if it has none.
std::string keyOf(const std::string& line) {
    return line.substr(0, line.find('|'));
}

}  // namespace

TEST_F(DocPacking, LoadsTheDocumentAndScansTypedCodes) {
    const auto [kind, number] = someDocument();
    const auto lines = DocLines(kind, number);
    frmDocPacking& f = open(kind, number);
    EXPECT_EQ(f.windowTitle().toStdString(), "איסוף פריטים על פי מסמך");
    EXPECT_EQ(box("txtReference1")->text().toStdString(), referenceOf(kind, number));
    EXPECT_EQ(box("txtDocDate")->text().toStdString(),
              Value(TempDoc(),
                    "SELECT strftime('%d/%m/%Y', DocDate + 2415018.5) FROM tTempDocHeaders "
                    "WHERE WizFileID = " +
                        std::to_string(kind) + " AND Number = " + std::to_string(number)));
    forms::Grid& g = f.VSDocLines();
    // One grid row per known-item line, plus the heading row.
    ASSERT_EQ(g.Rows() - 1, static_cast<int>(lines.size()));
    // The heading text includes its trailing spaces.
    EXPECT_EQ(g.TextMatrix(0, kPackKeyCol), "מפתח                  ");
    EXPECT_EQ(g.TextMatrix(0, kPackBalanceCol), "יתרה");
    EXPECT_TRUE(g.ColHidden(kPackRecIdCol));
    EXPECT_EQ(color(1), 0xB6B6FF);  // a balance to pack: red

    const std::string first = keyOf(lines[0]);
    const std::string before = supplied(kind, number);
    // Enter on an empty box and a quantity that is not a number both change nothing and show no
    // box, since none is queued; the code then stays in the box.
    scan("");  // Enter on an empty box
    EXPECT_EQ(supplied(kind, number), before);
    scan(first, "abc");
    EXPECT_EQ(supplied(kind, number), before);
    EXPECT_EQ(keyBox()->text().toStdString(), first);  // kept
    keyBox()->clear();

    // The key typed in another case, quantity as typed.
    QString lower = QString::fromStdString(first).toLower();
    scan(lower.toStdString(), "1");
    EXPECT_EQ(
        Value(TempDoc(), "SELECT SuppliedQty FROM tTempDocLines WHERE WizFileID = " + std::to_string(kind) +
                             " AND HeadNumber = " + std::to_string(number) + " ORDER BY LineNum"),
        "1.0");
    EXPECT_EQ(g.TextMatrix(1, kPackSuppliedCol), "1");
    EXPECT_EQ(result(), symbol("ImgGood"));
    EXPECT_EQ(keyBox()->text().toStdString(), "");
    EXPECT_EQ(box("txtQuantity")->text().toStdString(), "1");
    EXPECT_EQ(g.Row(), 1);

    // Fill the first line; it turns green.
    const double quantity = std::stod(lines[0].substr(lines[0].find('|') + 1));
    // The line's quantity, cut to a whole number by the cast, is typed as the quantity for this
    // scan.
    scan(first, std::to_string(static_cast<int>(quantity)).c_str());
    EXPECT_EQ(color(1), 0xC2FFB2);

    // A complete line: alert and box, the code stays.
    ui.queueAnswer(forms::MsgAnswer::OK);
    // A further scan of the full line changes no quantity, shows the excess box, keeps the code
    // and plays sound file 0.
    const std::string full = supplied(kind, number);
    scan(first);
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_EQ(ui.messages().back().text, "חריגה מהכמות הנדרשת!");
    EXPECT_EQ(ui.messages().back().title, "שגיאה");
    EXPECT_EQ(keyBox()->text().toStdString(), first);
    EXPECT_EQ(supplied(kind, number), full);
    EXPECT_EQ(events.back(), "sound alert.wav");
    keyBox()->clear();

    // An unknown code shows the bad symbol and plays sound file 1, with no box.
    scan("NO-SUCH-ITEM");
    EXPECT_EQ(result(), symbol("ImgBad"));
    EXPECT_EQ(events.back(), "sound notfound.wav");

    // The reopened form shows what was packed.
    const std::string packed = g.TextMatrix(1, kPackSuppliedCol);
    form.reset();
    open(kind, number);
    EXPECT_EQ(form->VSDocLines().TextMatrix(1, kPackSuppliedCol), packed);
}

TEST_F(DocPacking, ACodeScannedWhileLabelsPrintIsKept) {
    const auto [kind, number] = someDocument();
    const auto lines = DocLines(kind, number);
    open(kind, number);
    // With a print on every good read, one scan gives one print of index 1, copy 1; the code typed
    // during printing is still in the box afterwards, and the scanned line is the one marked.
    form->form().control("chkPrintEveryGoodRead").setProperty("Value", Variant(int16_t{1}));
    typeWhilePrinting = "NEXT";
    scan(keyOf(lines[1]));
    EXPECT_EQ(events, std::vector<std::string>{"print 1 1"});
    EXPECT_EQ(keyBox()->text().toStdString(), "NEXT");
    EXPECT_EQ(Value(TempDoc(), "SELECT ItemKey FROM tTempDocLines WHERE Include <> 0"), keyOf(lines[1]));
}

TEST_F(DocPacking, OptionsSavedAndLoaded) {
    const auto [kind, number] = someDocument();
    open(kind, number);
    forms::Form f = form->form();
    // The every-pack count starts at 1; only what the save button stored comes back on reopening,
    // so the box ticked after saving is clear again.
    EXPECT_EQ(f.control("txtEveryPack").text(), "1");
    f.control("chkPrintAfterFirst").setProperty("Value", Variant(int16_t{1}));
    f.control("txtEveryPack").setText("3");
    form->cmdSaveDef8_Click();
    f.control("chkPrintEveryPack").setProperty("Value", Variant(int16_t{1}));  // ticked, not saved
    form.reset();
    open(kind, number);
    f = form->form();
    EXPECT_EQ(f.control("chkPrintAfterFirst").property("Value").toDouble(), 1);
    EXPECT_EQ(f.control("chkPrintEveryPack").property("Value").toDouble(), 0);
    EXPECT_EQ(f.control("txtEveryPack").text(), "3");
}

TEST_F(DocPacking, ApproveAsksUnlessEverythingIsSupplied) {
    const auto [kind, number] = someDocument();
    const auto lines = DocLines(kind, number);
    // "kind:number" as the marked-headers query renders this document.
    const std::string marked = std::to_string(kind) + ":" + std::to_string(number);
    const std::string sql =
        "SELECT group_concat(WizFileID || ':' || Number) FROM tTempDocHeaders WHERE Include <> 0";
    // Every header is unmarked first, so the query shows only what approval marks; "<null>" is how
    // Value shows the group_concat of no rows.
    Exec(TempDoc(), "UPDATE tTempDocHeaders SET Include = 0");
    open(kind, number);
    // A document not fully supplied asks first: No marks nothing, Yes marks this one.
    ui.queueAnswer(forms::MsgAnswer::No);
    form->cmdApprove_Click();
    EXPECT_EQ(ui.messages().back().text, "המסמך לא נופק במלואו. האם לאשר המסמך?");
    EXPECT_EQ(Value(TempDoc(), sql), "<null>");
    ui.queueAnswer(forms::MsgAnswer::Yes);
    form->cmdApprove_Click();
    EXPECT_EQ(Value(TempDoc(), sql), marked);

    // Everything supplied: no question.
    Exec(TempDoc(), "UPDATE tTempDocHeaders SET Include = 0");
    // Every line supplied: approval marks the document with no question, which the unchanged
    // message count shows.
    Exec(TempDoc(), "UPDATE tTempDocLines SET SuppliedQty = Quantity, BalanceQty = 0");
    const size_t asked = ui.messages().size();
    open(kind, number);
    form->cmdApprove_Click();
    EXPECT_EQ(ui.messages().size(), asked);
    EXPECT_EQ(Value(TempDoc(), sql), marked);
}

TEST_F(DocPacking, ADocumentOfAnotherKindWithTheSameNumberIsLeftOut) {
    const auto [kind, number] = someDocument();
    const auto lines = DocLines(kind, number);
    const std::string ref = referenceOf(kind, number);
    // Another kind's document under the same number, with a line of the same item.
    addOtherKindDocument(number, "987654", keyOf(lines[0]));
    shared().MarkedDocRef = ref;  // as the card's document list shows it
    open(kind, number);
    form->WizFileID.reset();
    form->Show();
    EXPECT_EQ(form->VSDocLines().Rows() - 1, static_cast<int>(lines.size()));
    scan(keyOf(lines[0]));
    // The scan does not touch kind 99's line, and printing after clearing the marks marks only
    // this kind's header.
    EXPECT_EQ(Value(TempDoc(), "SELECT SuppliedQty FROM tTempDocLines WHERE WizFileID = 99"), "0.0");
    Exec(TempDoc(), "UPDATE tTempDocHeaders SET Include = 0");
    form->cmdPrintDocButt_Click();
    EXPECT_EQ(Value(TempDoc(), "SELECT group_concat(WizFileID) FROM tTempDocHeaders WHERE Include <> 0"),
              std::to_string(kind));
}

TEST_F(DocPacking, TheKindTheCardChoseTellsApartDocumentsWithTheSameNumberAndReference) {
    const auto [kind, number] = someDocument();
    const auto lines = DocLines(kind, number);
    const std::string ref = referenceOf(kind, number);
    // Another kind's document under the same number and the same reference,
    // with a line of the same item.
    addOtherKindDocument(number, ref, keyOf(lines[0]));
    for (const int chosen : {kind, 99}) {
        SCOPED_TRACE(chosen);
        shared().MarkedDocRef = ref;
        shared().MarkedDocKind = chosen;  // as the card's document list keeps it
        open(-1, number);
        // Kind 99 holds the one line added above; the chosen kind holds all its own lines, counted
        // without the items join.
        const int expectedLines =
            chosen == 99
                ? 1
                : std::stoi(Value(TempDoc(), "SELECT count(*) FROM tTempDocLines WHERE WizFileID = " +
                                                 std::to_string(kind) +
                                                 " AND HeadNumber = " + std::to_string(number)));
        EXPECT_EQ(form->VSDocLines().Rows() - 1, expectedLines);
        // The other kind's supplied quantities must match before and after the scan, and printing
        // must mark only the chosen kind.
        const std::string otherBefore =
            Value(TempDoc(), "SELECT group_concat(SuppliedQty) FROM tTempDocLines WHERE WizFileID = " +
                                 std::to_string(chosen == 99 ? kind : 99) +
                                 " AND HeadNumber = " + std::to_string(number));
        scan(keyOf(lines[0]));
        EXPECT_EQ(Value(TempDoc(), "SELECT group_concat(SuppliedQty) FROM tTempDocLines WHERE WizFileID = " +
                                       std::to_string(chosen == 99 ? kind : 99) +
                                       " AND HeadNumber = " + std::to_string(number)),
                  otherBefore);
        Exec(TempDoc(), "UPDATE tTempDocHeaders SET Include = 0");
        form->cmdPrintDocButt_Click();
        EXPECT_EQ(Value(TempDoc(), "SELECT group_concat(WizFileID) FROM tTempDocHeaders WHERE Include <> 0"),
                  std::to_string(chosen));
        // The form is destroyed before the next pass opens a new one.
        form.reset();
    }
    // Cleared so the chosen kind does not stay in the shared state after the test.
    shared().MarkedDocKind.reset();
}

TEST_F(DocPacking, AnInvoiceAndADeliveryOfTheSameNumberImportedTogetherArePackedApart) {
    // The demo company's documents of both kinds under one number, as the
    // import numbers them.
    const auto pair =
        Rows(TempDoc(),
             "SELECT a.Number || ' ' || a.WizFileID || ' ' || b.WizFileID FROM tTempDocHeaders a "
             "JOIN tTempDocHeaders b ON b.Number = a.Number AND b.WizFileID > a.WizFileID "
             "ORDER BY a.Number LIMIT 1");
    // The self-join with b.WizFileID > a.WizFileID lists each pair of kinds once, and the lowest
    // such number is taken; the row is read back as number, first kind and second kind.
    ASSERT_EQ(pair.size(), 1u);
    std::istringstream in(pair[0]);
    int number = 0, first = 0, second = 0;
    in >> number >> first >> second;
    auto supplied = [&](int kind) {
        return Value(TempDoc(), "SELECT group_concat(SuppliedQty) FROM tTempDocLines WHERE WizFileID = " +
                                    std::to_string(kind) + " AND HeadNumber = " + std::to_string(number));
    };
    // Both orders are tried, so each kind is packed while the other is checked unchanged and
    // unmarked.
    for (const auto& [chosen, other] : {std::pair{first, second}, std::pair{second, first}}) {
        SCOPED_TRACE(chosen);
        const auto lines = DocLines(chosen, number);
        ASSERT_FALSE(lines.empty());
        shared().MarkedDocRef = referenceOf(chosen, number);
        shared().MarkedDocKind = chosen;
        open(-1, number);
        EXPECT_EQ(form->VSDocLines().Rows() - 1, static_cast<int>(lines.size()));
        const std::string otherBefore = supplied(other);
        scan(keyOf(lines[0]));
        EXPECT_EQ(supplied(other), otherBefore);
        Exec(TempDoc(), "UPDATE tTempDocHeaders SET Include = 0");
        form->cmdPrintDocButt_Click();
        EXPECT_EQ(Value(TempDoc(),
                        "SELECT group_concat(WizFileID || ' ' || Number) FROM tTempDocHeaders "
                        "WHERE Include <> 0"),
                  std::to_string(chosen) + " " + std::to_string(number));
        form.reset();
    }
    shared().MarkedDocKind.reset();
}

TEST_F(DocPacking, ShowLineByKeyWithTheReferenceAsKeyTakesLeadingZeros) {
    const auto [kind, number] = someDocument();
    const std::string ref = referenceOf(kind, number);
    // The reference is read as a number, and one more than it gives a reference that is not this
    // document's.
    const long other = std::stol(ref) + 1;
    open(kind, number, 3);  // the document reference as key
    forms::Grid& grid = form->VSDocLines();
    // At least two data rows, so the last row and the first data row differ and the outcome shows
    // in Row().
    ASSERT_GT(grid.Rows(), grid.FixedRows() + 1);
    struct Case {
        std::string key;
        bool found;
    };
    // The reference matches with leading zeros too; a zero-padded other number, trailing text or
    // an empty key find nothing.
    for (const Case& c : std::vector<Case>{{ref, true},
                                           {"00" + ref, true},
                                           {"0" + std::to_string(other), false},
                                           {ref + "x", false},
                                           {"", false}}) {
        SCOPED_TRACE(c.key);
        // The row starts at the last one each time: a found key moves it to the first data row, a
        // key not found leaves it there.
        grid.SetRow(grid.Rows() - 1);
        form->ShowLineByKey(c.key);
        EXPECT_EQ(grid.Row(), c.found ? grid.FixedRows() : grid.Rows() - 1);
    }
}

TEST_F(DocPacking, ALockedFileChangesNothingAndKeepsTheCode) {
    const auto [kind, number] = someDocument();
    const auto lines = DocLines(kind, number);
    open(kind, number);
    const std::string before = supplied(kind, number);
    // A second connection takes the write lock with BEGIN IMMEDIATE and holds it through the scan,
    // so the form's write cannot go through.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(TempDoc().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    ui.queueAnswer(forms::MsgAnswer::OK);
    scan(keyOf(lines[0]));
    // The lock is released only after the scan has returned.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // The form shows an error box, keeps the code, changes no quantity and records no print or
    // sound.
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_EQ(ui.messages().back().title, "תקלה");
    EXPECT_EQ(keyBox()->text().toStdString(), keyOf(lines[0]));
    EXPECT_EQ(supplied(kind, number), before);
    EXPECT_TRUE(events.empty());
}
