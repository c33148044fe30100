/*
 * Lets the user pick document lines to print from the temporary documents database. The header
 * grid lists qSelectDocHeaders, and moving its current row rebuilds the line query from that
 * header's hidden WizFileID and number (columns 7 and 8). Header ticks are written to
 * tTempDocHeaders by WizFileID and Number, and line edits to tTempDocLines by RecID.
 * RearrangeDocLines refreshes and formats the line grid after every query change or duplication.
 * Line serials reach frmSerials through the shared state, while item pages and the selection list
 * go through two callbacks that throw until the owner replaces them.
 */
#include "control/select/frmSelectDocItem.h"

#include <exception>

#include "control/data/LangText.h"
#include "control/data/LocalDbFiles.h"
#include "control/data/Names.h"
#include "control/data/Shared.h"
#include "control/select/SelectForms.h"
#include "control/select/SelectGrids.h"
#include "control/select/frmSerials.h"
#include "platform/forms/CurrentUi.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/Events.h"
#include "platform/forms/FormBuilder.h"
#include "platform/forms/GridControl.h"
#include "platform/jet/Database.h"

namespace orvi {

namespace {

using K = CtlKind;

constexpr int32_t kFormWidth = 11400;
constexpr int32_t kFormHeight = 8500;
// One settings section serves both the item-card choice and the two grids' column widths, for both
// saving and loading.
constexpr const char* kSection = "frmSelectDocs";
// A fixed error title for the duplicate, serial and list buttons; the other handlers use
// LangText(1) instead.
constexpr const char* kErrorTitle = "תקלה";

// clang-format off
const ControlDef kDesign[] = {
    {K::Label, "Label1", -1, -1, 9400, 60, 1800, 285, "בחירת מסמכים:", "Select documents"},
    {K::Grid, "VSDocHeaders", -1, -1, 120, 360, 11160, 2400, ""},
    {K::Data, "DataDocHeaders", -1, -1, 120, 2780, 1200, 0, ""},
    {K::Button, "CmdAllHeaders", -1, -1, 9600, 2820, 1600, 375, "סמן את כולם", "Select all"},
    {K::Button, "cmdNoneHeaders", -1, -1, 7900, 2820, 1600, 375, "בטל את כולם", "Select none"},
    {K::Label, "Label2", -1, -1, 9400, 3300, 1800, 285, "בחירת שורות:", "Select lines"},
    {K::Grid, "VSDocLines", -1, -1, 120, 3600, 11160, 3300, ""},
    {K::Data, "DataDocLines", -1, -1, 120, 6920, 1200, 0, ""},
    {K::Button, "CmdAllLines", -1, -1, 9600, 7000, 1600, 375, "סמן את כולם", "Select all"},
    {K::Button, "cmdNoneLines", -1, -1, 7900, 7000, 1600, 375, "בטל את כולם", "Select none"},
    {K::Button, "cmdSerial", -1, -1, 6200, 7000, 1600, 375, "סידוריים לשורה", "Line serials"},
    {K::Button, "cmdDuplicat", -1, -1, 4500, 7000, 1600, 375, "שכפל שורה", "Duplicate line"},
    {K::Button, "cmdSelectList", -1, -1, 2600, 7000, 1800, 375, "הצגת רשימת הנבחרים", "List of selected"},
    {K::PictureButton, "cmdSaveDef2", -1, -1, 2050, 7000, 450, 450, "Save settings", "", nullptr, nullptr, -1, "✓"},
    {K::Button, "cmdClose", -1, -1, 120, 7000, 1500, 375, "סגור", "Close"},
    {K::Frame, "PrinterType", -1, -1, 6200, 7500, 3000, 800, "כרטיס פריט לפי:", "Item card by:"},
    {K::Option, "OptItmCard", 0, -1, 1800, 300, 1000, 285, "SBO", "SBO", nullptr, "PrinterType"},
    {K::Option, "OptItmCard", 1, -1, 200, 300, 1400, 285, "נטף סהר", "Tellary", nullptr, "PrinterType"},
    {K::Image, "imgCell", -1, -1, 120, 7600, 300, 300, "", "", nullptr, nullptr, -1, "ℹ"},
};
// clang-format on

// A whole number as SQL text; NULL (which matches nothing) for any other text.
std::string number(const std::string& text) {
    // A NULL in "WizFileID=NULL" matches no row, so a header with no usable key shows an empty
    // line grid instead of failing.
    if (text.empty()) return "NULL";
    // Digits only, with one leading '-' allowed when more follows: "12" and "-5" pass, while "-",
    // "1-2" and " 12" give NULL.
    for (size_t i = 0; i < text.size(); ++i)
        if (!(std::isdigit(static_cast<unsigned char>(text[i])) ||
              (i == 0 && text[i] == '-' && text.size() > 1)))
            return "NULL";
    // Returned unchanged, so "007" stays "007".
    return text;
}

// A whole number for a statement that must not run on anything else.
std::string requireNumber(const std::string& text) {
    const std::string n = number(text);
    // Error 13 stops DuplicateDocLine before its insert would run with NULL conditions.
    if (n == "NULL") throw VbError(13, "Type mismatch");
    return n;
}

}  // namespace

// With packSplit set, PackUN becomes result column 7 and SerialNum column 14; RearrangeDocLines
// swaps headings 17 and 88 to match. The inner join with tItems drops lines whose ItemKey has no
// item. RecID is the last column (15), which RearrangeDocLines hides.
std::string BuildDocLinesQuery(const std::string& kind, const std::string& headNumber, bool packSplit) {
    std::string c7 = "TL.SerialNum", c14 = "TL.PackUN";
    if (packSplit) std::swap(c7, c14);
    return "SELECT TL.LineNum, TL.ItemKey, TL.Quantity, TL.Copies, TL.Include, TL.ItemName, " + c7 +
           ", TL.AlterNum, TL.BlockNum, TL.CodeBars, TL.VendorNum, TL.Price, TL.Warehouse, " + c14 +
           ", TL.RecID FROM (tTempDocLines TL Inner Join tItems I On I.ItemKey = TL.ItemKey) Where "
           "WizFileID=" +
           number(kind) + " And HeadNumber=" + number(headNumber) + " ORDER BY TL.HeadNumber, " +
           GetDocLinesOrderBy() + ", TL.ChildNum";
}

void DuplicateDocLine(const std::string& dbPath, const std::string& kind, const std::string& headNumber,
                      const std::string& line) {
    // All three values must be whole numbers, or requireNumber throws before the database is
    // opened.
    const std::string where = " WHERE WizFileID=" + requireNumber(kind) +
                              " AND HeadNumber=" + requireNumber(headNumber) +
                              " AND LineNum=" + requireNumber(line);
    // The recordset is read only to learn the field names; if no line matches, nothing is
    // inserted.
    jet::Database db = jet::Database::Open(dbPath);
    jet::Recordset rs = db.OpenRecordset("SELECT tTempDocLines.* FROM tTempDocLines" + where);
    if (rs.Eof()) {
        rs.Close();
        return;
    }
    // Every field but the first, the AutoNumber key, by name on both sides.
    std::string list;
    // With fields RecID, WizFileID, HeadNumber, LineNum the list becomes
    // "WizFileID,HeadNumber,LineNum".
    for (int i = 1; i < rs.FieldCount(); ++i) list += (i > 1 ? "," : "") + rs.FieldName(i);
    // Closed before the insert, which reads the same rows again through the same WHERE.
    rs.Close();
    // Each row matching the WHERE is copied with the same LineNum; with dbFailOnError, an insert
    // error reaches the caller.
    db.Execute("INSERT INTO tTempDocLines (" + list + ") SELECT " + list + " FROM tTempDocLines" + where,
               jet::dbFailOnError);
}

frmSelectDocItem::frmSelectDocItem(QWidget* parent) : QDialog(parent) {
    forms::SetUpForm(*this, "frmSelectDocItem", kFormWidth, kFormHeight);
    // Until the owner assigns real callbacks, double-clicking does nothing visible because
    // IgnoringErrors swallows the throw, while the list button reports error 445.
    OpenItemPage = [](const std::string&, bool, const std::string&) {
        throw VbError(445, "not available in this version");
    };
    OpenSelectDocPage = [](const std::string&, bool) { throw VbError(445, "not available in this version"); };
}

forms::Grid& frmSelectDocItem::VSDocHeaders() {
    return *findChild<forms::Grid*>("VSDocHeaders");
}
forms::Grid& frmSelectDocItem::VSDocLines() {
    return *findChild<forms::Grid*>("VSDocLines");
}
forms::DataControl& frmSelectDocItem::DataDocHeaders() {
    return *findChild<forms::DataControl*>("DataDocHeaders");
}
forms::DataControl& frmSelectDocItem::DataDocLines() {
    return *findChild<forms::DataControl*>("DataDocLines");
}

std::string frmSelectDocItem::dbPath() const {
    return LocalDbPath(shared().DBPath, TempDocDBFileName);
}

void frmSelectDocItem::build() {
    forms::RebuildForm(*this, "בחירת פריטים להדפסה ממסמכים", kDesign);
    // The hidden image's caption is the picture RearrangeDocLines puts on the line rows.
    form().control("imgCell").setProperty("Visible", Variant(false));
    // Option 0 is the default, which the saved item-card choice loaded in Form_Load may replace.
    form().control("OptItmCard", 0).setProperty("Value", Variant(true));
    forms::BindToHiddenData(VSDocHeaders(), DataDocHeaders());
    forms::BindToHiddenData(VSDocLines(), DataDocLines());
    DataDocHeaders().SetBaseTable("tTempDocHeaders", {"WizFileID", "Number"});
    DataDocLines().SetBaseTable("tTempDocLines", {"RecID"});

    forms::OnClicks(this, {{"CmdAllHeaders", &frmSelectDocItem::CmdAllHeaders_Click},
                           {"cmdNoneHeaders", &frmSelectDocItem::cmdNoneHeaders_Click},
                           {"CmdAllLines", &frmSelectDocItem::CmdAllLines_Click},
                           {"cmdNoneLines", &frmSelectDocItem::cmdNoneLines_Click},
                           {"cmdSerial", &frmSelectDocItem::cmdSerial_Click},
                           {"cmdDuplicat", &frmSelectDocItem::cmdDuplicat_Click},
                           {"cmdSelectList", &frmSelectDocItem::cmdSelectList_Click},
                           {"cmdSaveDef2", &frmSelectDocItem::cmdSaveDef2_Click},
                           {"cmdClose", &frmSelectDocItem::cmdClose_Click}});
    // Every move in the header grid reloads the lines for the new header.
    forms::OnRowColChange(this, "VSDocHeaders", [this] { VSDocHeaders_RowColChange(); });
    forms::OnDblClick(this, "VSDocLines", [this] { VSDocLines_DblClick(); });
}

void frmSelectDocItem::Show() {
    build();
    Form_Load();
    CurrentUi().showForm(*this, true);
}

void frmSelectDocItem::Form_Load() {
    SetEnglishTexts();
    // Mode 2 is the loading mode; part 1 loads first, and part 2 loads only after the grids are
    // filled.
    IgnoringErrors([&] { SaveLoadFormSettings(2, 1); });
    forms::Grid& heads = VSDocHeaders();
    IgnoringErrors([&] {
        heads.SetErrorTitle(LangText(1));
        VSDocLines().SetErrorTitle(LangText(1));
    });
    // The line control gets its database before the header load, so the line query set below can
    // refresh.
    IgnoringErrors([&] { DataDocLines().SetDatabaseName(dbPath()); });
    IgnoringErrors([&] {
        DataDocHeaders().SetDatabaseName(dbPath());
        DataDocHeaders().SetRecordSource("qSelectDocHeaders");
        DataDocHeaders().Refresh();
    });
    // Columns 7 and 8 hold the header's WizFileID and number, which the line query reads; they are
    // hidden but not removed.
    IgnoringErrors([&] { heads.SetColHidden(7, true); });
    IgnoringErrors([&] { heads.SetColHidden(8, true); });
    const int align = LangGridAlign();
    const ColumnHead headerColumns[] = {{1, align, 7},  {2, align, 8},  {3, align, 9},
                                        {4, align, 10}, {5, align, 11}, {6, align, 12}};
    SetColumnHeads(heads, headerColumns);
    IgnoringErrors([&] { heads.AutoSize(1, 6); });
    // Only column 5, the header tick, takes edits.
    IgnoringErrors([&] { AllowEditing(heads, {5}); });
    IgnoringErrors([&] {
        // Loads the lines of row 1, the first data row; if the text there is not a whole number,
        // the lines come up empty.
        DataDocLines().SetRecordSource(
            BuildDocLinesQuery(heads.TextMatrix(1, 7), heads.TextMatrix(1, 8), shared().PackSplit));
    });
    RearrangeDocLines();
    // Restored last, so the saved widths replace the ones AutoSize just set.
    IgnoringErrors([&] { SaveLoadFormSettings(2, 2); });
}

void frmSelectDocItem::VSDocHeaders_RowColChange() {
    // Ends any open cell edit in the line grid before its query is replaced.
    IgnoringErrors([&] { VSDocLines().CommitEdit(); });
    IgnoringErrors([&] {
        forms::Grid& heads = VSDocHeaders();
        const int row = heads.Row();
        DataDocLines().SetRecordSource(
            BuildDocLinesQuery(heads.TextMatrix(row, 7), heads.TextMatrix(row, 8), shared().PackSplit));
    });
    RearrangeDocLines();
}

void frmSelectDocItem::RearrangeDocLines() {
    forms::Grid& g = VSDocLines();
    IgnoringErrors([&] { DataDocLines().Refresh(); });
    const int align = LangGridAlign();
    const bool split = shared().PackSplit;
    // Columns 4 and 5 are Copies and Include, and column 7 and 14 swap their headings when
    // PackSplit is on.
    const ColumnHead columns[] = {{1, align, 13},
                                  {2, align, 14},
                                  {3, 7, 16},
                                  {4, 7, 18},
                                  {5, 7, 19},
                                  {6, align, 15},
                                  {7, 7, split ? 88 : 17},
                                  {8, -1, 23},
                                  {9, -1, 52},
                                  {10, -1, 53},
                                  {11, -1, 54},
                                  {12, -1, 22},
                                  {13, 7, 87},
                                  {14, 7, split ? 17 : 88}};
    SetColumnHeads(g, columns);
    IgnoringErrors([&] { g.AutoSize(1, 11); });
    IgnoringErrors([&] { g.AutoSize(13, 14); });
    // Column 12 (Price) gets a fixed width and is left out of both AutoSize ranges.
    IgnoringErrors([&] { g.SetColWidth(12, 1000); });
    IgnoringErrors([&] { g.SetColWidth(0, 300); });
    // Column 15 is RecID, the key that line edits are written back by.
    IgnoringErrors([&] { g.SetColHidden(15, true); });
    // The row picture sits in column 0, the only column where VSDocLines_DblClick acts.
    IgnoringErrors([&] { ShowRowPicture(g, Variant(form().control("imgCell").caption())); });
    // Keyboard and mouse edit the copies and the tick, nothing else.
    IgnoringErrors([&] { AllowEditing(g, {4, 5}); });
}

// Mode 1 saves and mode 2 loads; part 1 is the item-card choice, part 2 the widths under "HCol"
// and "LCol"; any other part does nothing.
void frmSelectDocItem::SaveLoadFormSettings(uint8_t mode, int part) {
    if (part == 1) {
        SaveLoadItemCardChoice(mode, form(), kSection);
    } else if (part == 2) {
        SaveLoadColumnWidths(mode, VSDocHeaders(), kSection, "HCol");
        SaveLoadColumnWidths(mode, VSDocLines(), kSection, "LCol");
    }
}

void frmSelectDocItem::SetEnglishTexts() {
    SwitchToEnglish(form(), "Selecting document items for print");
}

void frmSelectDocItem::CmdAllHeaders_Click() {
    IgnoringErrors([&] { TickAllRows(VSDocHeaders(), 5, true); });
}
void frmSelectDocItem::cmdNoneHeaders_Click() {
    IgnoringErrors([&] { TickAllRows(VSDocHeaders(), 5, false); });
}
void frmSelectDocItem::CmdAllLines_Click() {
    IgnoringErrors([&] { TickAllRows(VSDocLines(), 5, true); });
}
void frmSelectDocItem::cmdNoneLines_Click() {
    IgnoringErrors([&] { TickAllRows(VSDocLines(), 5, false); });
}

void frmSelectDocItem::cmdDuplicat_Click() {
    ReportingTo(kErrorTitle, [&] {
        forms::Grid& heads = VSDocHeaders();
        forms::Grid& lines = VSDocLines();
        // With no data row current, there is nothing to duplicate.
        if (lines.Row() < lines.FixedRows()) return;
        const int row = lines.Row();
        // The line is identified by its header's kind and number plus its LineNum (column 1).
        DuplicateDocLine(dbPath(), heads.TextMatrix(heads.Row(), 7), heads.TextMatrix(heads.Row(), 8),
                         lines.TextMatrix(row, 1));
        // The refresh shows the copy; the cursor returns to the same row index if the grid still
        // has that many rows.
        RearrangeDocLines();
        if (row < lines.Rows()) {
            lines.SetRow(row);
            lines.ShowCell(row, 1);
        }
    });
}

void frmSelectDocItem::cmdSerial_Click() {
    ReportingTo(kErrorTitle, [&] {
        forms::Grid& heads = VSDocHeaders();
        forms::Grid& lines = VSDocLines();
        // With one row or none there is no line to open serials for.
        if (lines.Rows() < 2) return;
        SharedState& s = shared();
        const int h = heads.Row(), l = lines.Row();
        // The chosen header and line are placed in the shared state just before frmSerials is
        // shown.
        s.SerialWizFileID = Variant(heads.TextMatrix(h, 7)).toLong();
        s.SerialHeadNumber = Variant(heads.TextMatrix(h, 8)).toLong();
        s.SerialReference1 = Variant(heads.TextMatrix(h, 2)).toLong();
        s.SerialLineNum = Variant(lines.TextMatrix(l, 1)).toInteger();
        s.SerialItemKey = lines.TextMatrix(l, 2);
        auto* serials = findChild<frmSerials*>();
        // Created once and found again on later clicks, so the same serials form is reused.
        if (!serials) serials = new frmSerials(this);  // kept, owned by this form
        serials->Show();
    });
}

void frmSelectDocItem::VSDocLines_DblClick() {
    IgnoringErrors([&] {
        forms::Grid& lines = VSDocLines();
        forms::Grid& heads = VSDocHeaders();
        // Acts only on column 0 of a data row; it passes the item key, whether option 0 is chosen
        // and header column 4.
        if (lines.MouseCol() != 0 || lines.Row() < lines.FixedRows()) return;
        OpenItemPage(lines.TextMatrix(lines.Row(), 2),
                     form().control("OptItmCard", 0).property("Value").toBool(),
                     heads.TextMatrix(heads.Row(), 4));
    });
}

void frmSelectDocItem::cmdSelectList_Click() {
    // The list is opened over the temporary documents database.
    ReportingTo(kErrorTitle, [&] { OpenSelectDocPage(dbPath(), true); });
}

void frmSelectDocItem::cmdSaveDef2_Click() {
    ReportingTo(LangText(1), [&] {
        // Mode 1 saves the item-card choice, then the column widths of both grids.
        SaveLoadFormSettings(1, 1);
        SaveLoadFormSettings(1, 2);
    });
}

void frmSelectDocItem::cmdClose_Click() {
    reject();
}

}  // namespace orvi
