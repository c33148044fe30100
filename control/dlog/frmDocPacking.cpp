/*
 * Runs the packing form for one document of the temporary document database. It finds the
 * document's kind and header, binds the lines grid to tTempDocLines through a hidden data control,
 * and creates a PackingSession over that control's database. A scan reads the key and quantity
 * boxes and the print options and lets the session update the lines. Then it refreshes the grid,
 * colours the balances, selects the matching line and rearms the boxes, and only after that runs
 * the print rules. Clear, Recalc, Approve and the print button go through the same session, which
 * exists only between Form_Load and Form_Unload; the scan, clear, recalc and print handlers do
 * nothing without it.
 */
#include "control/dlog/frmDocPacking.h"

#include <QLabel>
#include <QPixmap>
#include <cstdio>
#include <exception>

#include "control/data/CtrlSetting.h"
#include "control/data/LocalDbFiles.h"
#include "control/data/Shared.h"
#include "control/dlog/CreatePackDocFile.h"
#include "control/dlog/PackKeyMatch.h"
#include "platform/forms/CurrentUi.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/Events.h"
#include "platform/forms/FormBuilder.h"
#include "platform/forms/GridControl.h"
#include "platform/jet/Database.h"

namespace orvi {

namespace {

using K = forms::CtlKind;
using forms::CellSetting;

constexpr int32_t kFormWidth = 11400;
constexpr int32_t kFormHeight = 8200;
constexpr const char* kErrorTitle = "תקלה";
// The settings section that the print options are loaded from and saved to.
constexpr const char* kSection = "Packing";
constexpr int32_t kGreen = 0xC2FFB2;  // RGB(178, 255, 194) as Basic's &HBBGGRR
constexpr int32_t kRed = 0xB6B6FF;    // RGB(255, 182, 182)

// clang-format off
const forms::ControlDef kDesign[] = {
    {K::Label, "Label5", -1, -1, 9600, 120, 1600, 285, "מק\"ט לניפוק:"},
    {K::Text, "txtSearchKey", -1, -1, 6600, 120, 2900, 315, ""},
    {K::Label, "Label6", -1, -1, 5600, 120, 900, 285, "כמות:"},
    {K::Text, "txtQuantity", -1, -1, 4600, 120, 900, 315, "1"},
    {K::Button, "cmdSearch", -1, -1, 3200, 100, 1300, 375, "ניפוק"},
    {K::Image, "ImgResult", -1, -1, 2200, 60, 600, 600, ""},
    {K::Image, "ImgGood", -1, -1, 1400, 60, 300, 300, "", "", nullptr, nullptr, -1, "✔"},
    {K::Image, "ImgBad", -1, -1, 1000, 60, 300, 300, "", "", nullptr, nullptr, -1, "✘"},
    {K::Label, "Label4", -1, -1, 9600, 700, 1600, 285, "כותרת מסמך:"},
    {K::Label, "Label36", -1, -1, 9600, 1050, 1600, 285, "מספר מסמך:"},
    {K::Text, "txtReference1", -1, -1, 7400, 1050, 2100, 315, ""},
    {K::Label, "Label1", -1, -1, 6200, 1050, 1100, 285, "שם לקוח:"},
    {K::Text, "txtCardName", -1, -1, 2900, 1050, 3200, 315, ""},
    {K::Label, "Label2", -1, -1, 1700, 1050, 1100, 285, "תאריך מסמך:"},
    {K::Text, "txtDocDate", -1, -1, 120, 1050, 1500, 315, ""},
    {K::Grid, "VSDocLines", -1, -1, 120, 1500, 11160, 4500, ""},
    {K::Data, "DataDocLines", -1, -1, 120, 6020, 1200, 0, ""},
    {K::Check, "chkPrintEveryPack", -1, -1, 8800, 6100, 2400, 285, "הדפס במילוי אריזה:"},
    {K::Text, "txtEveryPack", -1, -1, 7900, 6100, 600, 315, "1"},
    {K::Label, "Label7", -1, -1, 6900, 6100, 900, 285, "עותקים"},
    {K::Check, "chkPrintEverySubPack", -1, -1, 8800, 6450, 2400, 285, "הדפס במילוי תת אריזה"},
    {K::Check, "chkPrintAfterFirst", -1, -1, 8800, 6800, 2400, 285, "הדפס לאחר קריאה ראשונה"},
    {K::Check, "chkPrintEveryGoodRead", -1, -1, 8800, 7150, 2400, 285, "הדפס אחרי כל קריאה מוצלחת"},
    {K::Button, "cmdPrintDocButt", -1, -1, 5200, 6100, 1500, 375, "הדפס מדבקות"},
    {K::Button, "cmdSaveDef8", -1, -1, 5200, 6550, 1500, 375, "שמור הגדרות"},
    {K::Button, "cmdPrintAltKeys", -1, -1, 5200, 7000, 1500, 375, "דוח אריזה"},
    {K::Button, "cmdApprove", -1, -1, 3400, 6100, 1600, 375, "אישור"},
    {K::Button, "cmdClearQuants", -1, -1, 3400, 6550, 1600, 375, "איפוס ניפוקים"},
    {K::Button, "cmdRecalc", -1, -1, 3400, 7000, 1600, 375, "חישוב יתרות"},
    {K::Button, "cmdClose", -1, -1, 120, 7000, 1500, 375, "סגור"},
};
// clang-format on

// The grid's header texts from column 1.
const char* const kHeaders[] = {
    "מפתח                  ", "תאור", "כמות", "נופקה", "יתרה", "באריזה", "עותקים", "בתת אריזה"};

// The options: key, control, kind, default, in the order they are read and written.
struct PackingParam {
    // The setting's name in the store.
    const char* key;
    const char* control;
    // Whether the control's Value or its text is stored, as SetGetCtrlSetting takes it.
    uint8_t kind;
    // The default when the store has none; null makes GetSetPackingParams use a 16-bit 0.
    const char* def;
};
// Loaded and saved in this order. The copies box is the only text entry and defaults to "1"; the
// check boxes default to 0.
const PackingParam kParams[] = {
    {"PrintEveryPack", "chkPrintEveryPack", kKindValue, nullptr},
    {"PrintEverySubPack", "chkPrintEverySubPack", kKindValue, nullptr},
    {"PrintAfterFirst", "chkPrintAfterFirst", kKindValue, nullptr},
    {"EveryPackCopies", "txtEveryPack", kKindText, "1"},
    {"PrintEveryGoodRead", "chkPrintEveryGoodRead", kKindValue, nullptr},
};

template <class F>
void ignoring(F&& statement) noexcept {
    try {
        statement();
    } catch (...) {
    }
}

// Shows the text of a std::exception thrown by the action under the given title; a failure of the
// message box itself is swallowed.
template <class F>
void reporting(const char* title, F&& action) noexcept {
    try {
        action();
    } catch (const std::exception& e) {
        ignoring(
            [&] { CurrentUi().msgBox(e.what(), forms::MsgButtons::OK, forms::MsgIcon::Critical, title); });
    }
}

// Only a Value of exactly 1 counts as ticked.
bool ticked(forms::Form f, const char* name) {
    return f.control(name).property("Value").toDouble() == 1;
}

}  // namespace

// Read at each scan, so a changed box takes effect on the next code whether or not it was saved.
// The copies text is kept as typed.
PackingOptions ReadPackingOptions(forms::Form f) {
    PackingOptions o;
    o.printEveryPack = ticked(f, "chkPrintEveryPack");
    o.printEverySubPack = ticked(f, "chkPrintEverySubPack");
    o.printAfterFirst = ticked(f, "chkPrintAfterFirst");
    o.everyPackCopies = f.control("txtEveryPack").text();
    o.printEveryGoodRead = ticked(f, "chkPrintEveryGoodRead");
    return o;
}

frmDocPacking::frmDocPacking(QWidget* parent) : QDialog(parent) {
    forms::SetUpForm(*this, "frmDocPacking", kFormWidth, kFormHeight);
}

frmDocPacking::~frmDocPacking() = default;

// Found by object name among the controls that build creates, so it must be called only after
// build has run.
forms::Grid& frmDocPacking::VSDocLines() {
    return *findChild<forms::Grid*>("VSDocLines");
}
forms::DataControl& frmDocPacking::DataDocLines() {
    return *findChild<forms::DataControl*>("DataDocLines");
}

// Drops any previous session first, because the session uses the database of the data control that
// is about to be rebuilt. The small good and bad images stay hidden and only lend their content to
// ImgResult. The data control is given tTempDocLines with its RecID key as the table behind the
// query rows.
void frmDocPacking::build() {
    session_.reset();
    forms::RebuildForm(*this, "איסוף פריטים על פי מסמך", kDesign);
    for (const char* small : {"ImgGood", "ImgBad"})
        form().control(small).setProperty("Visible", Variant(false));
    form().control("txtQuantity").setText("1");
    form().control("txtEveryPack").setText("1");
    forms::BindToHiddenData(VSDocLines(), DataDocLines());
    DataDocLines().SetBaseTable("tTempDocLines", {"RecID"});

    forms::OnClicks(this, {{"cmdSearch", &frmDocPacking::cmdSearch_Click},
                           {"cmdApprove", &frmDocPacking::cmdApprove_Click},
                           {"cmdClearQuants", &frmDocPacking::cmdClearQuants_Click},
                           {"cmdRecalc", &frmDocPacking::cmdRecalc_Click},
                           {"cmdClose", &frmDocPacking::cmdClose_Click},
                           {"cmdPrintDocButt", &frmDocPacking::cmdPrintDocButt_Click},
                           {"cmdSaveDef8", &frmDocPacking::cmdSaveDef8_Click},
                           {"cmdPrintAltKeys", &frmDocPacking::cmdPrintAltKeys_Click}});
    // Every key press in the code box clears the result picture, and Enter scans, so a scanner
    // that ends each code with Enter packs without a click.
    forms::OnKeyDown(this, "txtSearchKey", -1, [this](int key) { txtSearchKey_KeyPress(key); });
    // However the form closes, the session is released.
    forms::OnUnload(this, [this] { Form_Unload(); });
}

void frmDocPacking::Show() {
    build();
    Form_Load();
    CurrentUi().showForm(*this, true);
}

// Takes the kind in this order: the form's own WizFileID, then the shared marked kind, then one
// looked up by reference. The lookup gives a kind only when exactly one header has the packed
// number and that reference; no row, several rows or a database error give none. The reference
// goes unquoted into the SQL, so it is used only when it is 1 to 9 digits.
std::optional<int32_t> frmDocPacking::findKind() const {
    if (WizFileID) return WizFileID;
    if (shared().MarkedDocKind) return shared().MarkedDocKind;
    // Documents of different kinds share numbers; the reference the card
    // showed tells them apart when it is unique for the number.
    const std::string& ref = shared().MarkedDocRef;
    if (ref.empty() || ref.find_first_not_of("0123456789") != std::string::npos || ref.size() > 9) return {};
    std::optional<int32_t> kind;
    try {
        jet::Database db = jet::Database::Open(LocalDbPath(shared().DBPath, TempDocDBFileName));
        jet::Recordset rs = db.OpenRecordset("SELECT WizFileID FROM tTempDocHeaders WHERE Number = " +
                                             std::to_string(shared().PackDocNumber) + " AND Reference1 = " + ref);
        for (; !rs.Eof(); rs.MoveNext()) {
            // A second row means the reference doesn't settle the kind, so no kind is chosen.
            if (kind) return {};
            kind = rs.Field("WizFileID").toLong();
        }
    } catch (const std::exception&) {
        return {};
    }
    return kind;
}

// The kind must be found first, because GetDocument and the line query both filter by it. The
// header fills the boxes and gives the number actually found, 0 when none. The grid is then bound
// and coloured before the session is created. If creating the session fails, session_ stays empty.
void frmDocPacking::Form_Load() {
    kind_ = findKind();
    ignoring([&] { GetSetPackingParams(9, kLoadFromStore); });
    loadedDocNumber_ = GetDocument(shared().PackDocNumber);
    ignoring([&] { DataDocLines().SetDatabaseName(LocalDbPath(shared().DBPath, TempDocDBFileName)); });
    RearrangeDocLines();
    RepaintDocLines();
    ignoring([&] {
        PackingPorts ports;
        ports.printByDoc = PrintByDoc;
        ports.playSound = PlaySound;
        ports.soundFiles = shared().SoundFiles;
        // A marking failure gets its own message box, whose own failure is swallowed.
        ports.markFailed = [](const std::string& what) {
            ignoring([&] {
                CurrentUi().msgBox(what, forms::MsgButtons::OK, forms::MsgIcon::Critical,
                                   "תקלה בסימון המסמך להדפסה");
            });
        };
        // The session uses the data control's own open database, so a scan writes the same
        // tTempDocLines the grid shows.
        session_ = std::make_unique<PackingSession>(DataDocLines().Database(),
                                                    PackDocumentFromShared(kind_), std::move(ports));
    });
}

// Called by the unload event and by cmdClose_Click; resetting an already empty pointer does
// nothing, so both may run.
void frmDocPacking::Form_Unload() {
    session_.reset();
}

// Fills the reference, customer and date boxes from the first header with the number, and with the
// kind when it is known, then returns that header's number. It returns 0 when no header matches or
// the database fails, and the boxes then keep what they had. A missing customer shows a fixed
// placeholder. The date is written day/month/year with a zero-padded day and month and a
// four-digit year.
int32_t frmDocPacking::GetDocument(int32_t number) {
    int32_t found = 0;
    ignoring([&] {
        jet::Database db = jet::Database::Open(LocalDbPath(shared().DBPath, TempDocDBFileName));
        std::string sql =
            "Select tTempDocHeaders.Number, tTempDocHeaders.Reference1, tTempDocHeaders.CardName, "
            "tTempDocHeaders.DocDate From tTempDocHeaders Where tTempDocHeaders.Number = " +
            std::to_string(number);
        if (kind_) sql += " And tTempDocHeaders.WizFileID = " + std::to_string(*kind_);
        jet::Recordset rs = db.OpenRecordset(sql);
        if (rs.Eof()) return;
        forms::Form f = form();
        f.control("txtReference1").setText(rs.Field("Reference1").toString());
        const Variant name = rs.Field("CardName");
        f.control("txtCardName").setText(name.isNull() ? "ללא" : name.toString());
        const Variant date = rs.Field("DocDate");
        if (!date.isNull()) {
            const CivilDate d = civilFromSerial(date.toDate());
            char text[16];
            std::snprintf(text, sizeof text, "%02d/%02d/%04d", d.day, d.month, d.year);
            f.control("txtDocDate").setText(text);
        }
        found = rs.Field("Number").toLong();
    });
    return found;
}

// The line query uses the number GetDocument found, so a missing header gives a query for document
// 0. The eight shown columns start at kPackKeyCol and get header texts, alignment and automatic
// width. The RecID column after them stays hidden because it only identifies rows.
void frmDocPacking::RearrangeDocLines() {
    forms::Grid& g = VSDocLines();
    ignoring([&] {
        PackDocument doc = PackDocumentFromShared(kind_);
        doc.number = loadedDocNumber_;
        DataDocLines().SetRecordSource(BuildDocLinesQuery(doc));
        DataDocLines().Refresh();
    });
    ignoring([&] { g.Refresh(); });
    for (int c = 0; c < 8; ++c) {
        ignoring([&] { g.SetColAlignment(kPackKeyCol + c, 7); });
        ignoring([&] { g.SetTextMatrix(0, kPackKeyCol + c, kHeaders[c]); });
    }
    ignoring([&] { g.SetColHidden(kPackRecIdCol, true); });
    for (int c = 0; c < 8; ++c) ignoring([&] { g.AutoSize(kPackKeyCol + c); });
    // The supplied quantity is the one cell the packer may correct; Recalc
    // then brings the balance along.
    ignoring([&] {
        g.SetEditable(true);
        g.SetColEditable(kPackSuppliedCol, true);
    });
}

// Colours each data row's balance cell green when the balance reads as 0 and red otherwise. An
// empty cell counts as 0, as it does in CheckDocument.
void frmDocPacking::RepaintDocLines() {
    forms::Grid& g = VSDocLines();
    ignoring([&] {
        for (int r = g.FixedRows(); r < g.Rows(); ++r) {
            std::string text = g.TextMatrix(r, kPackBalanceCol);
            if (text.empty()) text = "0";
            const bool zero = vbVal(text) == 0;
            g.SetCell(CellSetting::BackColor, r, kPackBalanceCol, Variant(zero ? kGreen : kRed));
        }
    });
}

// Selects and scrolls to the first row whose key matches under the shared key kind. An empty key
// or no match leaves the selection unchanged.
void frmDocPacking::ShowLineByKey(const std::string& key) {
    if (key.empty()) return;
    ignoring([&] {
        forms::Grid& g = VSDocLines();
        const int16_t kind = shared().PackKeyKind;
        for (int r = g.FixedRows(); r < g.Rows(); ++r) {
            if (PackKeyMatches(Variant(g.TextMatrix(r, kPackKeyCol)), key, kind)) {
                g.SetRow(r);
                g.ShowCell(r, kPackKeyCol);
                return;
            }
        }
    });
}

// ImgResult takes the source's pixmap when it has one, otherwise its text, such as the design's
// check and cross glyphs. QLabel::setText replaces any pixmap, so a null source clears the result
// to empty text.
void frmDocPacking::showPicture(const char* source) {
    // The result shows a copy of the good or the bad picture, or none.
    auto* result = qobject_cast<QLabel*>(form().control("ImgResult").widget());
    if (!result) return;
    const auto* from = source ? qobject_cast<QLabel*>(form().control(source).widget()) : nullptr;
    if (from && !from->pixmap().isNull())
        result->setPixmap(from->pixmap());
    else
        result->setText(from ? from->text() : QString());
}

// Sets focus first, then resets the quantity to 1 and empties the key box for the next scan.
void frmDocPacking::rearmBoxes() {
    forms::Form f = form();
    ignoring([&] { f.control("txtSearchKey").widget()->setFocus(); });
    ignoring([&] { f.control("txtQuantity").setText("1"); });
    ignoring([&] { f.control("txtSearchKey").setText(""); });
}

// Only key code 13, Enter, scans; any other key just clears the picture.
void frmDocPacking::txtSearchKey_KeyPress(int keyCode) {
    ignoring([&] { showPicture(nullptr); });
    if (keyCode == 13) cmdSearch_Click();
}

// Options are read inside the same try as the scan, so a failing read is reported like a failing
// scan. Ignored returns at once and leaves the boxes as typed. OverQuantity shows its message and
// also leaves them, so the code can be checked. NotFound and Packed both refresh, recolour, show
// the line and rearm the boxes, with the bad or the good picture.
void frmDocPacking::cmdSearch_Click() {
    if (!session_) return;
    forms::Form f = form();
    const std::string key = f.control("txtSearchKey").text();
    const std::string quantity = f.control("txtQuantity").text();
    PackingOptions options;
    ScanOutcome out;
    try {
        options = ReadPackingOptions(f);
        out = session_->Scan(key, quantity, options);
    } catch (const std::exception& e) {
        // The file held by another program past the busy time-out: nothing
        // changed and the code stays to be scanned again.
        ignoring([&] {
            CurrentUi().msgBox(e.what(), forms::MsgButtons::OK, forms::MsgIcon::Critical, kErrorTitle);
        });
        return;
    }
    switch (out.result) {
        case ScanResult::Ignored:
            return;
        case ScanResult::OverQuantity:
            ignoring([&] {
                CurrentUi().msgBox("חריגה מהכמות הנדרשת!", forms::MsgButtons::OK, forms::MsgIcon::Critical,
                                   "שגיאה");
            });
            return;
        case ScanResult::NotFound:
            ignoring([&] { showPicture("ImgBad"); });
            break;
        case ScanResult::Packed:
            ignoring([&] { showPicture("ImgGood"); });
            break;
    }
    // The grid's rows are reloaded from the lines the session has just committed.
    ignoring([&] { DataDocLines().Refresh(); });
    RepaintDocLines();
    ShowLineByKey(key);
    // The box is ready for the next code before any label prints, so that a
    // code the scanner sends meanwhile waits there and is not wiped after.
    rearmBoxes();
    // Print rules get the outcome and the options read before the scan, so a box ticked during
    // printing doesn't affect this code. A print failure is swallowed.
    ignoring([&] { session_->RunPrintRules(key, out, options); });
    // Focus is set to the code box again after the print rules have run.
    ignoring([&] { f.control("txtSearchKey").widget()->setFocus(); });
}

// Does nothing without a loaded reference, a found document or a session. A document that is not
// fully packed needs a Yes to go on. The header is then marked with no line key; a marking failure
// is shown but the form still closes. Anything else thrown, such as by the check, is shown and the
// form stays open.
void frmDocPacking::cmdApprove_Click() {
    reporting(kErrorTitle, [&] {
        if (form().control("txtReference1").text().empty() || loadedDocNumber_ == 0 || !session_) return;
        if (!session_->CheckDocument() &&
            CurrentUi().msgBox("המסמך לא נופק במלואו. האם לאשר המסמך?", forms::MsgButtons::YesNo,
                               forms::MsgIcon::Question, "אזהרה") != forms::MsgAnswer::Yes)
            return;
        try {
            session_->MarkDocument("");
        } catch (const std::exception& e) {
            ignoring([&] {
                CurrentUi().msgBox(e.what(), forms::MsgButtons::OK, forms::MsgIcon::Critical,
                                   "תקלה בסימון המסמך להדפסה");
            });
        }
        cmdClose_Click();
    });
}

// Asks before anything is reset. The grid's pending cell edit is committed first, so it is in the
// file before the session clears the supplied quantities and the grid reloads.
void frmDocPacking::cmdClearQuants_Click() {
    ignoring([&] { showPicture(nullptr); });
    reporting(kErrorTitle, [&] {
        if (!CurrentUi().ask("בטוח שברצונך לאפס הכל?", "הודעה חשובה") || !session_) return;
        VSDocLines().CommitEdit();
        session_->Clear();
        DataDocLines().Refresh();
        RepaintDocLines();
        rearmBoxes();
    });
}

// A pending edit of a supplied quantity is committed first, so the recomputed balance includes the
// packer's correction.
void frmDocPacking::cmdRecalc_Click() {
    ignoring([&] { showPicture(nullptr); });
    reporting(kErrorTitle, [&] {
        if (!session_) return;
        VSDocLines().CommitEdit();
        session_->Recalc();
        DataDocLines().Refresh();
        RepaintDocLines();
        rearmBoxes();
    });
}

// Commits the pending edit; even if that fails, the session is released and the form closes.
void frmDocPacking::cmdClose_Click() {
    ignoring([&] { VSDocLines().CommitEdit(); });
    Form_Unload();
    close();
}

// Marks the header and prints. Errors are shown, and focus returns to the code box either way so
// scanning can go on.
void frmDocPacking::cmdPrintDocButt_Click() {
    reporting(kErrorTitle, [&] {
        if (!session_) return;
        session_->PrintDocument();
    });
    ignoring([&] { form().control("txtSearchKey").widget()->setFocus(); });
}

// Only group 9 is handled, and mode chooses whether each control is loaded from the store or saved
// to it. A failing parameter is skipped and the rest still run.
void frmDocPacking::GetSetPackingParams(uint8_t group, uint8_t mode) {
    if (group != 9) return;
    forms::Form f = form();
    for (const PackingParam& p : kParams) {
        ignoring([&] {
            const Variant def = p.def ? Variant(p.def) : Variant(int16_t{0});
            SetGetCtrlSetting(mode, shared().AppRegName, kSection, p.key, f.control(p.control), p.kind, def,
                              nullptr);
        });
    }
}

// Saves what the boxes hold now; a scan uses the boxes as they are, saved or not.
void frmDocPacking::cmdSaveDef8_Click() {
    GetSetPackingParams(9, kSaveToStore);
}

// Builds the report from the grid as shown: every row, including header row 0, taking the eight
// visible columns from kPackKeyCol, so the hidden RecID is left out. The header boxes give the
// page's reference, customer and date.
void frmDocPacking::cmdPrintAltKeys_Click() {
    reporting(kErrorTitle, [&] {
        forms::Form f = form();
        forms::Grid& g = VSDocLines();
        PackDocPage page;
        page.reference = f.control("txtReference1").text();
        page.cardName = f.control("txtCardName").text();
        page.docDate = f.control("txtDocDate").text();
        for (int r = 0; r < g.Rows(); ++r) {
            std::vector<std::string> cells;
            for (int c = kPackKeyCol; c < kPackKeyCol + 8; ++c) cells.push_back(g.TextMatrix(r, c));
            page.rows.push_back(std::move(cells));
        }
        ShowPackDocFile(CreatePackDocFile(page));
    });
}

}  // namespace orvi
