/*
 * Builds the delivery log form and its log editor from control tables, reads the form's shipper,
 * date and order choices into DLogOptions, and passes them with the temporary document database to
 * the log, route and report routines. Each button opens the database again, runs one routine and
 * shows any exception in a message box. The route and report buttons write an HTML page to the
 * page folder, move the form's progress bar while writing, and then show the page. The editor
 * binds a grid to a hidden data control over the stock log query and deletes rows by the two
 * hidden key columns.
 */
#include "control/dlog/frmDLog.h"

#include <QDate>
#include <exception>

#include "control/data/ConnString.h"
#include "control/data/Convert.h"
#include "control/data/LangText.h"
#include "control/data/LocalDbFiles.h"
#include "control/data/Shared.h"
#include "control/output/PageDisplay.h"
#include "control/output/TempFolder.h"
#include "platform/ado/Connection.h"
#include "platform/forms/CurrentUi.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/Events.h"
#include "platform/forms/FormBuilder.h"
#include "platform/forms/GridControl.h"
#include "platform/jet/Database.h"

namespace orvi {

namespace {

using K = forms::CtlKind;

// clang-format off
const forms::ControlDef kDLogDesign[] = {
    {K::Button, "cmdAddToLog", -1, -1, 4200, 200, 3600, 400, "רשום את המשלוחים ביומן"},
    {K::Button, "cmdRoutePages", -1, -1, 4200, 700, 3600, 400, "הצג דפי חלוקה ע\"פ סריקה אחרונה"},
    {K::Check, "chkUseTrnsp", -1, -1, 4200, 1200, 3600, 285, "להתייחס רק למשלח שמשמאל"},
    {K::Label, "Label4", -1, -1, 4200, 1500, 3600, 285, "להתייחס רק למשלח שמשמאל"},
    {K::Combo, "cmbTrnspCode", -1, -1, 200, 1200, 3800, 315, ""},
    {K::Label, "Label1", -1, -1, 4200, 2000, 3600, 285, "דוח חלוקת משלוחים"},
    {K::Check, "ChkTrnspCode", -1, -1, 6000, 2400, 300, 285, ""},
    {K::Label, "Label2", -1, -1, 6400, 2400, 1400, 285, "משלח:"},
    {K::Check, "ChkDates", -1, -1, 6000, 2800, 300, 285, ""},
    {K::Label, "LblFromDate", -1, -1, 6400, 2800, 1400, 285, "מתאריך:"},
    {K::Text, "txtFromDate", -1, -1, 4400, 2800, 1500, 315, ""},
    {K::Label, "LblToDate", -1, -1, 3600, 2800, 700, 285, "עד"},
    {K::Text, "txtToDate", -1, -1, 2000, 2800, 1500, 315, ""},
    {K::Label, "Label3", -1, -1, 6400, 3200, 1400, 285, "מיון לפי:"},
    {K::Combo, "cmbOrderBy", -1, -1, 4400, 3200, 1500, 315, "", "", "תאריך;משלח"},
    {K::Button, "cmdRunReport", -1, -1, 4200, 3700, 3600, 400, "הצג דוח חלוקה"},
    {K::Button, "cmdEditLog", -1, -1, 200, 3700, 1800, 400, "עריכת יומן"},
    {K::Button, "cmdClose", -1, -1, 200, 4300, 1500, 400, "סגור"},
    {K::Shape, "ProgressFrame", -1, -1, 200, 4900, 7600, 200, ""},
    {K::Shape, "ProgressFill", -1, -1, 200, 4900, 0, 200, ""},
};
// The log editor's layout; build binds the grid to the hidden data control, which Form_Load fills
// from kLogQuery.
const forms::ControlDef kEditDesign[] = {
    {K::Grid, "VSDLog", -1, -1, 120, 120, 7800, 4200, ""},
    {K::Data, "DataDLog", -1, -1, 120, 4400, 1200, 0, ""},
    {K::Button, "DelAccountDef", -1, -1, 6200, 4500, 1700, 400, "מחק שורה"},
    {K::Button, "cmdClose", -1, -1, 120, 4500, 1500, 400, "סגור"},
};
// clang-format on

template <class F>
void ignoring(F&& statement) noexcept {
    // Swallows anything the statement throws, so one failing control step never stops the rest of
    // a load or arrange sequence.
    try {
        statement();
    } catch (...) {
    }
}

// A failure of the message box itself is swallowed, so reporting never throws out of a click
// handler.
void report(const std::string& title, const std::exception& e) {
    ignoring([&] { CurrentUi().msgBox(e.what(), forms::MsgButtons::OK, forms::MsgIcon::Critical, title); });
}

// Only a Value of exactly 1 counts as ticked; every other value reads as not ticked.
bool ticked(forms::Form f, const char* name) {
    return f.control(name).property("Value").toDouble() == 1;
}

// The bar of the form: the fill's width a share of the frame's.
class BarProgress final : public Progress {
public:
    explicit BarProgress(forms::Form f) : form_(f) {}
    void Message(const std::string&) override {}
    // The fill's width is the frame's width times the share, truncated by the cast: a 7600-wide
    // frame at share 0.25 gives 1900. Control errors are swallowed so the bar never interrupts the
    // page being written.
    void Fraction(double share) override {
        ignoring([&] {
            const double full = form_.control("ProgressFrame").width();
            form_.control("ProgressFill").setProperty("Width", Variant(static_cast<int32_t>(full * share)));
        });
    }
    // The form offers no way to stop, so a running page is always completed; Message and Pump do
    // nothing here.
    bool StopRequested() const override { return false; }
    void Pump() override {}
    // Resetting empties the bar by setting the fill's width to 0.
    void Reset() override { Fraction(0); }

private:
    forms::Form form_;
};

// One row per stock log entry with its document type description and shipper name. The inner joins
// leave out entries whose type or shipper has no match. WizFileID and Number come last and land in
// grid columns 6 and 7, which ReArrangeDLog hides and the delete uses as the row's key.
const char* const kLogQuery =
    "SELECT tDocTypes.DocDesc, tStockLog.LogDate, tStockLog.DocDate, tStockLog.Reference1, "
    "tTransports.TrnspName, tStockLog.WizFileID, tStockLog.Number FROM (tStockLog INNER JOIN tDocTypes ON "
    "tStockLog.DocType = tDocTypes.DocType) INNER JOIN tTransports ON tTransports.TrnspCode = "
    "tStockLog.TrnspCode ORDER BY tStockLog.LogDate, tStockLog.WizFileID, tStockLog.Number";

// The temporary document database in the shared database folder; every button and the editor in
// this file open it through here.
std::filesystem::path tempDocPath() {
    return LocalDbPath(shared().DBPath, TempDocDBFileName);
}

}  // namespace

// Inside the lambda the member ShowPage would be found first, so the qualified name is needed to
// reach the free function that shows the page window.
frmDLog::frmDLog(QWidget* parent) : QDialog(parent) {
    forms::SetUpForm(*this, "frmDLog", 8100, 5500);
    ShowPage = [](const std::filesystem::path& page) { orvi::ShowPage(page); };
    PageFolder = [] { return UserTempFolder(); };
}

std::filesystem::path frmDLog::tempDb() const {
    return tempDocPath();
}

// Rebuilds the controls from kDLogDesign on each Show, fills both date boxes with a starting range
// and wires the clicks. Clicking the "to" label copies the "from" date, as its tooltip says.
void frmDLog::build() {
    forms::RebuildForm(*this, "ניהול יומן חלוקה", kDLogDesign);
    form().control("txtFromDate").setText("01/01/1980");
    form().control("txtToDate").setText("31/12/2025");
    ignoring([&] { form().control("LblToDate").widget()->setToolTip("Double click to set from"); });
    forms::OnClicks(this, {{"cmdAddToLog", &frmDLog::cmdAddToLog_Click},
                           {"cmdRoutePages", &frmDLog::cmdRoutePages_Click},
                           {"cmdRunReport", &frmDLog::cmdRunReport_Click},
                           {"cmdEditLog", &frmDLog::cmdEditLog_Click},
                           {"LblToDate", &frmDLog::LblToDate_Click},
                           {"cmdClose", &frmDLog::cmdClose_Click}});
}

// Build must come before Form_Load, which fills and selects in the combos that build created.
void frmDLog::Show() {
    build();
    Form_Load();
    CurrentUi().showForm(*this, true);
}

// Each step is independent and swallowed on failure. Without the company connection the shipper
// combo stays empty. ListIndex 0 selects the first entry of each combo.
void frmDLog::Form_Load() {
    ignoring([&] { FillCmbTrnspCode(form().control("cmbTrnspCode")); });
    ignoring([&] { form().control("cmbOrderBy").setProperty("ListIndex", Variant(int16_t{0})); });
    ignoring([&] { form().control("cmbTrnspCode").setProperty("ListIndex", Variant(int16_t{0})); });
}

// Loads shippers from the company database's OSHP table ordered by name. Each code is kept as its
// item's data so ReadOptions gets the code of the chosen name. The combo is cleared only when at
// least one row came back, so a failed or empty query leaves the previous list. Rows with a blank
// name are skipped.
void frmDLog::FillCmbTrnspCode(forms::Control combo) {
    ignoring([&] {
        const SharedState& s = shared();
        Variant password(s.ConnPWD);
        std::string database = s.ConnDataBase;
        int16_t kind = 2;
        ado::Connection company =
            OpenCompanyConnection(BuildConnString(s.ConnServer, s.ConnUID, password, database, kind), 60);
        ado::Recordset rs = company.openRecordset("SELECT TrnspCode, TrnspName FROM OSHP Order By TrnspName");
        if (rs.eof()) return;
        combo.clear();
        for (; !rs.eof(); rs.moveNext()) {
            const std::string name = NzTrimStr(rs.field("TrnspName"));
            if (name.empty()) continue;
            combo.setItemData(combo.addItem(name), rs.field("TrnspCode").toLong());
        }
    });
}

// Reads the controls at the moment of the click. The one shipper combo feeds two options: the
// route shipper when chkUseTrnsp is ticked and the report shipper when ChkTrnspCode is ticked,
// each only while an item is chosen. Dates apply only with ChkDates ticked, and an empty box
// leaves that end open.
DLogOptions frmDLog::ReadOptions() {
    forms::Form f = form();
    DLogOptions o;
    const forms::Control combo = f.control("cmbTrnspCode");
    const int chosen = combo.listIndex();
    if (ticked(f, "chkUseTrnsp") && chosen >= 0) o.routeShipper = combo.itemData(chosen);
    if (ticked(f, "ChkTrnspCode") && chosen >= 0) o.reportShipper = combo.itemData(chosen);
    if (ticked(f, "ChkDates")) {
        const std::string from = f.control("txtFromDate").text(), to = f.control("txtToDate").text();
        // The converted date is rounded to a whole serial day, with halves going to even.
        if (!from.empty()) o.fromDate = static_cast<int32_t>(roundHalfEven(StrToDate(from)));
        if (!to.empty()) o.toDate = static_cast<int32_t>(roundHalfEven(StrToDate(to)));
    }
    o.orderBy = f.control("cmbOrderBy").listIndex();
    const QDate today = QDate::currentDate();
    // Today is taken from the local clock on every read as a serial day.
    o.today = dateSerial(today.year(), today.month(), today.day());
    return o;
}

// Options are read before the database opens, so an unreadable date fails without touching the
// file. The success message shows only after AddToLog returns; any exception from reading, opening
// or logging is shown under LangText(1) instead.
void frmDLog::cmdAddToLog_Click() {
    try {
        const DLogOptions options = ReadOptions();
        jet::Database db = jet::Database::Open(tempDb());
        AddToLog(db, options);
        CurrentUi().msgBox("המשלוחים נרשמו ביומן", forms::MsgButtons::OK, forms::MsgIcon::Information,
                           "הודעה");
    } catch (const std::exception& e) {
        report(LangText(1), e);
    }
}

// Writes the route page for the last scan to orvlab2.htm in the page folder, moving the bar as it
// goes. The page is shown only when writing succeeded.
void frmDLog::cmdRoutePages_Click() {
    try {
        const DLogOptions options = ReadOptions();
        const std::filesystem::path file = PageFolder() / "orvlab2.htm";
        jet::Database db = jet::Database::Open(tempDb());
        BarProgress bar(form());
        CreateHTMLDRoute(file, db, options, bar);
        ShowPage(file);
    } catch (const std::exception& e) {
        report("תקלה", e);
    }
}

// Same sequence as the route page, but into orvlab3.htm, so the two pages never overwrite each
// other.
void frmDLog::cmdRunReport_Click() {
    try {
        const DLogOptions options = ReadOptions();
        const std::filesystem::path file = PageFolder() / "orvlab3.htm";
        jet::Database db = jet::Database::Open(tempDb());
        BarProgress bar(form());
        CreateHTMLReport(file, db, options, bar);
        ShowPage(file);
    } catch (const std::exception& e) {
        report("תקלה", e);
    }
}

// Reuses an existing editor child, so repeated clicks don't stack editors. Each Show rebuilds and
// reloads it, so it reflects the log as it is now.
void frmDLog::cmdEditLog_Click() {
    ignoring([&] {
        auto* editor = findChild<frmEditDLog*>();
        if (!editor) editor = new frmEditDLog(this);  // kept, owned by this form
        editor->Show();
    });
}

// Copies the "from" date text into the "to" box, giving a one-day range.
void frmDLog::LblToDate_Click() {
    form().control("txtToDate").setText(form().control("txtFromDate").text());
}

void frmDLog::cmdClose_Click() {
    close();
}

frmEditDLog::frmEditDLog(QWidget* parent) : QDialog(parent) {
    forms::SetUpForm(*this, "frmEditDLog", 8100, 5200);
}

// Found by object name among the controls that build creates, so it must be called only after
// build has run.
forms::Grid& frmEditDLog::VSDLog() {
    return *findChild<forms::Grid*>("VSDLog");
}
forms::DataControl& frmEditDLog::DataDLog() {
    return *findChild<forms::DataControl*>("DataDLog");
}

// The grid is bound to the hidden data control before any record source is set, so the rows
// Form_Load loads appear in it.
void frmEditDLog::build() {
    forms::RebuildForm(*this, "יומן חלוקה", kEditDesign);
    forms::BindToHiddenData(VSDLog(), DataDLog());
    forms::OnClicks(this, {{"DelAccountDef", &frmEditDLog::DelAccountDef_Click},
                           {"cmdClose", &frmEditDLog::cmdClose_Click}});
}

void frmEditDLog::Show() {
    build();
    Form_Load();
    CurrentUi().showForm(*this, true);
}

// Checks that tStockLog exists with a short-lived connection, which is closed before the data
// control opens the file by name. When the table is missing, DLogNotLinked is raised and reported,
// and no record source is set. ReArrangeDLog runs in both cases, so the headers always show.
void frmEditDLog::Form_Load() {
    try {
        jet::Database db = jet::Database::Open(tempDocPath());
        if (!db.HasTable("tStockLog")) throw DLogNotLinked();
        db.Close();
        DataDLog().SetDatabaseName(tempDocPath().string());
        DataDLog().SetRecordSource(kLogQuery);
        DataDLog().Refresh();
    } catch (const std::exception& e) {
        // The editor opens empty and says why.
        report(LangText(1), e);
    }
    ReArrangeDLog();
}

// Headers, widths and alignment for the five shown columns. Each step is swallowed separately, so
// a grid lacking a column still gets the settings for the columns it has.
void frmEditDLog::ReArrangeDLog() {
    forms::Grid& g = VSDLog();
    const char* const headers[] = {"סוג מסמך", "תאריך רישום", "תאריך מסמך", "מספר מסמך", "משלח"};
    for (int c = 1; c <= 5; ++c) {
        ignoring([&] { g.SetTextMatrix(0, c, headers[c - 1]); });
        ignoring([&] { g.SetColWidth(c, 1200); });
        ignoring([&] { g.SetColAlignment(c, LangGridAlign()); });
    }
    // The log row's key, carried for the delete.
    ignoring([&] { g.SetColHidden(6, true); });
    ignoring([&] { g.SetColHidden(7, true); });
    // The grid is read-only; rows change only through the delete button.
    ignoring([&] { g.SetEditable(false); });
}

// Only a data row under the cursor is deleted, and only after the user confirms. Every log entry
// with that row's WizFileID and Number goes, then the rows are reloaded and the layout is
// reapplied. Any failure is swallowed.
void frmEditDLog::DelAccountDef_Click() {
    ignoring([&] {
        forms::Grid& g = VSDLog();
        const int row = g.Row();
        if (row < g.FixedRows() || row >= g.Rows()) return;
        if (!CurrentUi().ask(LangText(41), LangText(30))) return;
        const Variant kind(g.TextMatrix(row, 6)), number(g.TextMatrix(row, 7));
        DataDLog().Execute("DELETE FROM tStockLog WHERE WizFileID = " + std::to_string(kind.toLong()) +
                           " AND Number = " + std::to_string(number.toLong()));
        DataDLog().Refresh();
        g.Refresh();
        ReArrangeDLog();
    });
}

void frmEditDLog::cmdClose_Click() {
    close();
}

}  // namespace orvi
