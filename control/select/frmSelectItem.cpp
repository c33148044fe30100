/*
 * An item picker over the local items store, shown modally and rebuilt from kDesign on each Show.
 * showList sets the hidden DataItems' record source from BuildItemsQuery, which combines the
 * shared ItemsFilter, the sort combos and the txtItemsNum limit. After each reload, ArrangeGrid
 * lays the grid out again, so every path that reloads the data calls it. Ticks, copies and
 * LastUpdate stamps go straight into tItems through the data control. SetPrintOrder copies the
 * sort choice into the shared ItemsOrderField and ItemsOrderDir before the card's preview, before
 * its print, on Close and on unload.
 */
#include "control/select/frmSelectItem.h"

#include <QRegularExpression>
#include <exception>
#include <filesystem>

#include "control/data/ConnString.h"
#include "control/data/CtrlSetting.h"
#include "control/data/LangText.h"
#include "control/data/LocalDbFiles.h"
#include "control/data/OperationError.h"
#include "control/data/Shared.h"
#include "control/select/ItemsQuery.h"
#include "control/select/MarkTreeItemsBySBO.h"
#include "control/select/SelectForms.h"
#include "control/select/SelectGrids.h"
#include "platform/ado/Connection.h"
#include "platform/forms/CurrentUi.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/Events.h"
#include "platform/forms/FormBuilder.h"
#include "platform/forms/GridControl.h"
#include "platform/forms/RightToLeft.h"
#include "platform/forms/Units.h"
#include "platform/jet/Database.h"
#include "platform/jet/Rewrite.h"
#include "platform/settings/SettingsStore.h"
#include "platform/jet/Schema.h"

namespace orvi {

namespace {

using K = CtlKind;
using forms::CellSetting;

// Design size of the form, in the same units as the kDesign coordinates.
constexpr int32_t kFormWidth = 11400;
constexpr int32_t kFormHeight = 8100;
// Settings section under which SaveLoadFormSettings stores and reads this form's values.
constexpr const char* kSection = "frmSelectItem";

// clang-format off
const ControlDef kDesign[] = {
    {K::Label, "Label2", -1, -1, 10300, 150, 900, 285, "הצג עד", "View"},
    {K::Text, "txtItemsNum", -1, -1, 9500, 120, 700, 315, ""},
    {K::Label, "Label1", -1, -1, 7900, 150, 1500, 285, "פריטים בבת אחת", "items at once"},
    {K::Label, "Label51", -1, -1, 6900, 150, 900, 285, "מיון לפי:", "Sort by:"},
    {K::Combo, "cmbItmSortBy", -1, -1, 5200, 120, 1600, 315, "", "", "מפתח פריט;שם פריט;סדר סימון"},
    {K::Label, "Label52", -1, -1, 4500, 150, 600, 285, "סדר:", "Order:"},
    {K::Combo, "cmbItmSortOrder", -1, -1, 3300, 120, 1100, 315, "", "", "עולה;יורד"},
    {K::Button, "cmdShowAll", -1, -1, 1700, 90, 1500, 375, "הצג את כולם", "Show all"},
    {K::Button, "cmdShowMarked", -1, -1, 120, 90, 1500, 375, "הצג רק מסומנים", "Show selected"},
    {K::Combo, "cmbFindKey", -1, -1, 8700, 600, 2500, 315, "", "",
     "לפי קוד פריט;לפי ברקוד;לפי תחילת שם הפריט;לפי חלק משם הפריט;לפי מקט יצרן;לפי שם לועזי"},
    {K::Text, "txtToItemKey", -1, -1, 5700, 600, 2900, 315, ""},
    {K::Button, "cmdFindKey", -1, -1, 4300, 570, 1300, 375, "איתור פריט", "Locate an item"},
    {K::Button, "CmdAllCopies", -1, -1, 1800, 570, 2000, 375, "הצב כמות לנבחרים:", "Set selected Qty:"},
    {K::Text, "txtAllCopis", -1, -1, 1100, 600, 600, 315, ""},
    {K::Grid, "VSSelectItems", -1, -1, 120, 1100, 11160, 5450, ""},
    {K::Data, "DataItems", -1, -1, 120, 6600, 1200, 0, ""},
    {K::Button, "CmdAllItems", -1, -1, 9600, 6700, 1600, 375, "סמן את כולם", "Select all"},
    {K::Button, "cmdNoneItems", -1, -1, 7900, 6700, 1600, 375, "בטל את כולם", "Unselect all"},
    {K::Frame, "PrinterType", -1, -1, 4800, 6650, 3000, 900, ""},
    {K::Label, "Label3", -1, -1, 1600, 240, 1300, 285, "כרטיס פריט מתוך:", "Item card by:", nullptr, "PrinterType"},
    {K::Option, "OptItmCard", 0, -1, 800, 240, 700, 285, "SBO", "SBO", nullptr, "PrinterType"},
    {K::Option, "OptItmCard", 1, -1, 100, 540, 1400, 285, "נטף סהר", "Tellary", nullptr, "PrinterType"},
    {K::PictureButton, "cmdMarkByTree", -1, -1, 4200, 6700, 450, 450, "סמן פריטים על פי עץ מוצר", "", nullptr, nullptr, -1, "⊕"},
    {K::PictureButton, "cmdSaveDef2", -1, -1, 3650, 6700, 450, 450, "Save settings", "", nullptr, nullptr, -1, "✓"},
    {K::PictureButton, "cmdPreview", -1, -1, 3100, 6700, 450, 450, "רשימת פריטים שיודפסו", "", nullptr, nullptr, -1, "☰"},
    {K::PictureButton, "cmdPrint", -1, -1, 2550, 6700, 450, 450, "הדפסת מדבקות", "", nullptr, nullptr, -1, "⎙"},
    {K::Button, "cmdClose", -1, -1, 120, 6700, 1500, 375, "סגור", "Close"},
    {K::Image, "imgCell", -1, -1, 120, 7600, 300, 300, "", "", nullptr, nullptr, -1, "ℹ"},
};
// clang-format on

// The item code and name fields of the search modes, and the grid column the
// search text is looked for in.
struct SearchField {
    // Field name used in the Like condition added to the items filter.
    const char* field;
    // Grid column that FindRow searches and that is scrolled into view.
    int col;
};

// cmbFindKey index 1 gives the barcode in column 5, 4 the supplier part in column 7 and 5 Fname;
// every other index, including -1, falls to ItemKey in column 1. Indexes 2 and 3 never reach here,
// because cmdFindKey_Click sends them to FindItemByName.
SearchField searchField(int findKey) {
    switch (findKey) {
        case 1:
            return {"BarCode", 5};
        case 4:
            return {"SuppCatNum", 7};
        case 5:
            return {"Fname", 1};
        default:
            return {"ItemKey", 1};
    }
}

}  // namespace

frmSelectItem::frmSelectItem(QWidget* parent) : QDialog(parent) {
    forms::SetUpForm(*this, "frmSelectItem", kFormWidth, kFormHeight);
    // Until the owner assigns its own page opener, a double click raises error 445 inside
    // VSSelectItems_DblClick's IgnoringErrors.
    OpenItemPage = [](const std::string&, bool) { throw VbError(445, "not available in this version"); };
    forms::OnUnload(this, [this] { Form_Unload(); });
}

forms::Grid& frmSelectItem::VSSelectItems() {
    return *findChild<forms::Grid*>("VSSelectItems");
}

forms::DataControl& frmSelectItem::DataItems() {
    return *findChild<forms::DataControl*>("DataItems");
}

// Runs on every Show, so the controls and handlers start fresh each time. The defaults 500 and 1
// are set here, and the settings loaded in Form_Load may overwrite them. imgCell stays hidden; its
// caption is only the picture ArrangeGrid puts in the row header column.
void frmSelectItem::build() {
    forms::RebuildForm(*this, "איתור פריט לפי תאור:", kDesign);
    form().control("imgCell").setProperty("Visible", Variant(false));
    form().control("txtItemsNum").setText("500");
    form().control("txtAllCopis").setText("1");
    forms::BindToHiddenData(VSSelectItems(), DataItems());
    // The grid writes through DataItems into tItems, with rows identified by ItemKey.
    DataItems().SetBaseTable("tItems", {"ItemKey"});

    forms::OnClicks(this, {{"cmdFindKey", &frmSelectItem::cmdFindKey_Click},
                           {"CmdAllCopies", &frmSelectItem::CmdAllCopies_Click},
                           {"CmdAllItems", &frmSelectItem::CmdAllItems_Click},
                           {"cmdNoneItems", &frmSelectItem::cmdNoneItems_Click},
                           {"cmdShowMarked", &frmSelectItem::cmdShowMarked_Click},
                           {"cmdShowAll", &frmSelectItem::cmdShowAll_Click},
                           {"cmdMarkByTree", &frmSelectItem::cmdMarkByTree_Click},
                           {"cmdSaveDef2", &frmSelectItem::cmdSaveDef2_Click},
                           {"cmdPreview", &frmSelectItem::cmdPreview_Click},
                           {"cmdPrint", &frmSelectItem::cmdPrint_Click},
                           {"cmdClose", &frmSelectItem::cmdClose_Click}});
    forms::OnKeyDown(this, "txtToItemKey", -1, [this](int key) { txtToItemKey_KeyDown(key); });
    forms::OnAfterEdit(this, "VSSelectItems",
                       [this](int row, int col) { VSSelectItems_AfterEdit(row, col); });
    forms::OnDblClick(this, "VSSelectItems", [this] { VSSelectItems_DblClick(); });
}

void frmSelectItem::Show() {
    build();
    Form_Load();
    CurrentUi().showForm(*this, true);
}

// form() is non-const, hence the const_cast; the row limit is passed on as the raw text of
// txtItemsNum.
std::string frmSelectItem::BuildItemsQuery(const std::string& filter, bool onlyMarked, int sortBy,
                                           int sortOrder, bool makeUpdate) const {
    return orvi::BuildItemsQuery(filter, onlyMarked, sortBy, sortOrder, makeUpdate,
                                 const_cast<frmSelectItem*>(this)->form().control("txtItemsNum").text());
}

// Setting the record source and refreshing are guarded separately, so a failing query or refresh
// still leaves ArrangeGrid to run.
void frmSelectItem::showList(bool onlyMarked, const std::string& filter) {
    forms::Form f = form();
    IgnoringErrors([&] {
        DataItems().SetRecordSource(BuildItemsQuery(filter, onlyMarked, f.control("cmbItmSortBy").listIndex(),
                                                    f.control("cmbItmSortOrder").listIndex(), false));
    });
    IgnoringErrors([&] { DataItems().Refresh(); });
    ArrangeGrid();
}

// The part 1 settings (sort, find mode, item count) are loaded before the list, so the first query
// already uses them. The column widths (part 2) come after showList, so the saved widths replace
// ArrangeGrid's autosize.
void frmSelectItem::Form_Load() {
    SetEnglishTexts();
    IgnoringErrors([&] { SaveLoadFormSettings(2, 1); });
    IgnoringErrors([&] { VSSelectItems().SetErrorTitle(LangText(1)); });
    IgnoringErrors([&] { DataItems().SetDatabaseName(LocalDbPath(shared().DBPath, ItemsDBFileName)); });
    showList(false, shared().ItemsFilter);
    IgnoringErrors([&] { SaveLoadFormSettings(2, 2); });
}

void frmSelectItem::Form_Unload() {
    IgnoringErrors([&] { SetPrintOrder(); });
    // Clears the shared reference held to this form.
    shared().MainCardRef = nullptr;
}

void frmSelectItem::ArrangeGrid() {
    forms::Grid& g = VSSelectItems();
    // LangGridAlign supplies the alignment of columns 1 and 4; the other columns use the fixed
    // value 7.
    const int align = LangGridAlign();
    const ColumnHead columns[] = {{1, align, 14}, {2, 7, 19}, {3, 7, 18}, {4, align, 15},
                                  {5, 7, 21},     {6, 7, 22}, {7, 7, 54}};
    SetColumnHeads(g, columns);
    // Column 0 is kept narrow; it holds the row picture that a double click reacts to.
    IgnoringErrors([&] { g.SetColWidth(0, 300); });
    IgnoringErrors([&] { g.AutoSize(1, 7); });
    IgnoringErrors([&] { ShowRowPicture(g, Variant(form().control("imgCell").caption())); });
    // Keyboard and mouse edit the tick and the copies, nothing else.
    IgnoringErrors([&] { AllowEditing(g, {2, 3}); });
}

void frmSelectItem::SetPrintOrder() {
    forms::Form f = form();
    SharedState& s = shared();
    // ListIndex -1 (nothing chosen) counts as the first entry, and an unknown index leaves the
    // shared value as it was. For example, index 2 orders by tItems.LastUpdate, the time stamp
    // written by searches and by ticking.
    switch (f.control("cmbItmSortBy").listIndex()) {
        case -1:
        case 0:
            s.ItemsOrderField = "tItems.Itemkey";
            break;
        case 1:
            s.ItemsOrderField = "tItems.ItemName";
            break;
        case 2:
            s.ItemsOrderField = "tItems.LastUpdate";
            break;
        default:
            break;
    }
    switch (f.control("cmbItmSortOrder").listIndex()) {
        case -1:
        case 0:
            s.ItemsOrderDir = "ASC";
            break;
        case 1:
            s.ItemsOrderDir = "DESC";
            break;
        default:
            break;
    }
}

// The shared filter is narrowed by a Like condition on the chosen field, and the list is reloaded.
// The first matching item becomes current and, on an exact match, is ticked. The update form of
// the query is then executed to stamp the matched items, the list is reloaded again, and the found
// item is made current once more. An empty search text does nothing.
void frmSelectItem::FindItemByField() {
    forms::Form f = form();
    const std::string text = f.control("txtToItemKey").text();
    if (text.empty()) return;
    try {
        const SearchField search = searchField(f.control("cmbFindKey").listIndex());
        const std::string filter = shared().ItemsFilter + LikeCondition(search.field, text);
        const int sortBy = f.control("cmbItmSortBy").listIndex();
        const int sortOrder = f.control("cmbItmSortOrder").listIndex();
        DataItems().SetRecordSource(BuildItemsQuery(filter, false, sortBy, sortOrder, false));
        DataItems().Refresh();
        ArrangeGrid();
        forms::Grid& g = VSSelectItems();
        // The search starts at the first item, never at the header row.
        const int row = g.FindRow(text, g.FixedRows(), search.col, false, false);
        // FindRow gives a negative row when nothing matches.
        if (row > 0) {
            g.SetRow(row);
            // The item is ticked only when the whole cell equals the search text, ignoring case;
            // otherwise the row is just made current.
            if (QString::fromStdString(g.TextMatrix(row, search.col))
                    .compare(QString::fromStdString(text), Qt::CaseInsensitive) == 0)
                g.SetCell(CellSetting::Checked, row, 2, Variant(int16_t{forms::kChecked}));
            g.ShowCell(row, search.col);
        }
        // The matched items get the time of the search, the others keep theirs.
        const std::string foundKey = row > 0 ? g.TextMatrix(row, 1) : std::string();
        DataItems().Execute(BuildItemsQuery(filter, false, sortBy, sortOrder, true));
        DataItems().Refresh();
        // The found item stays current wherever the refreshed list puts it.
        const int again = foundKey.empty() ? -1 : g.FindRow(foundKey, g.FixedRows(), 1, false, true);
        if (again > 0) {
            g.SetRow(again);
            g.ShowCell(again, search.col);
        }
    } catch (const std::exception& e) {
        CurrentUi().msgBox(e.what(), forms::MsgButtons::OK, forms::MsgIcon::Critical, "תקלה");
    }
}

void frmSelectItem::FindItemByName(int mode) {
    forms::Form f = form();
    const std::string text = f.control("txtToItemKey").text();
    if (text.empty()) return;
    // Mode 0 is a name prefix search and any other mode matches any part of the name. For example,
    // "mil" becomes "mil*" or "*mil*".
    const std::string pattern = mode == 0 ? text + "*" : "*" + text + "*";
    const std::string cond = jet::RewriteJetExpression(" And ItemName Like " + jet::QuoteText(pattern));
    showList(false, shared().ItemsFilter + cond);
    IgnoringErrors([&] {
        forms::Grid& g = VSSelectItems();
        // The search in column 4 first looks below the current row, then starts again from the
        // first item.
        int row = g.FindRow(text, g.Row() + 1, 4, false, false);
        if (row < 0) row = g.FindRow(text, g.FixedRows(), 4, false, false);
        if (row > 0) {
            g.SetRow(row);
            g.ShowCell(row, 4);
        }
    });
}

// mode is passed through to SetGetCtrlSetting: cmdSaveDef2 passes 1 and Form_Load passes 2. Part 1
// covers the controls and the item card choice, part 2 the grid's column widths; any other part
// does nothing.
void frmSelectItem::SaveLoadFormSettings(uint8_t mode, int part) {
    forms::Form f = form();
    const std::string& app = shared().AppRegName;
    if (part == 1) {
        SetGetCtrlSetting(mode, app, kSection, "ItemsNum", f.control("txtItemsNum"), kKindText,
                          Variant("500"), nullptr);
        SetGetCtrlSetting(mode, app, kSection, "FindKey", f.control("cmbFindKey"), kKindListIndex,
                          Variant(int16_t{0}), nullptr);
        SetGetCtrlSetting(mode, app, kSection, "ItmSortBy", f.control("cmbItmSortBy"), kKindListIndex,
                          Variant(int16_t{0}), nullptr);
        SetGetCtrlSetting(mode, app, kSection, "ItmSortOrder", f.control("cmbItmSortOrder"), kKindListIndex,
                          Variant(int16_t{0}), nullptr);
        SaveLoadItemCardChoice(mode, f, kSection);
    } else if (part == 2) {
        SaveLoadColumnWidths(mode, VSSelectItems(), kSection, "Col");
    }
}

void frmSelectItem::SetEnglishTexts() {
    forms::Form f = form();
    // Nothing changes unless SwitchToEnglish switches the form. The English lists keep the order
    // of the Hebrew ones, so the saved list indexes keep their meaning.
    if (!SwitchToEnglish(f, "Selecting items for print")) return;
    IgnoringErrors([&] { FillComboFromList(f.control("cmbItmSortBy"), "Item code;Item Name;Checked time"); });
    IgnoringErrors([&] { FillComboFromList(f.control("cmbItmSortOrder"), "Up;Down"); });
    IgnoringErrors([&] {
        FillComboFromList(f.control("cmbFindKey"),
                          "Item code;Barcode;Name prefix;Name any part;Supplier part;Foreign Name");
    });
}

void frmSelectItem::cmdFindKey_Click() {
    const int index = form().control("cmbFindKey").listIndex();
    // Positions 2 and 3 are the name searches (prefix, any part); all other positions search by
    // field.
    switch (index) {
        case 2:
            FindItemByName(0);
            break;
        case 3:
            FindItemByName(1);
            break;
        default:
            FindItemByField();
            break;
    }
    // Ready for the next scan.
    IgnoringErrors([&] {
        forms::Control box = form().control("txtToItemKey");
        box.setProperty("SelStart", Variant(int32_t{0}));
        box.setProperty("SelLength",
                        Variant(static_cast<int32_t>(QString::fromStdString(box.text()).size())));
    });
}

void frmSelectItem::txtToItemKey_KeyDown(int keyCode) {
    // Key code 13 is Enter.
    if (keyCode == 13) cmdFindKey_Click();
}

void frmSelectItem::CmdAllCopies_Click() {
    const std::string text = form().control("txtAllCopis").text();
    if (text.empty()) return;
    // Only a whole number of the copies field's range is written; any other
    // text changes nothing (rather than writing 0 into the ticked rows).
    static const QRegularExpression whole(QStringLiteral("^\\s*[+-]?\\d+\\s*$"));
    if (!whole.match(QString::fromStdString(text)).hasMatch()) return;
    bool ok = false;
    const int copies = QString::fromStdString(text).trimmed().toInt(&ok);
    // The value is written as a 16-bit integer, hence the range check.
    if (!ok || copies < -32768 || copies > 32767) return;
    IgnoringErrors([&] {
        forms::Grid& g = VSSelectItems();
        int first = -1;
        // Writes one run of consecutive ticked grid rows with a single SetValues call, shifting
        // each grid row down by one for the data source; first is -1 while no run is open. For
        // example, with 6 rows and rows 2, 3 and 5 ticked, rows 1 to 2 are written at r=4 and row
        // 4 alone at the end.
        auto flush = [&](int last) {
            if (first > 0)
                g.DataSource()->SetValues(first - 1, last - 1, 2, Variant(static_cast<int16_t>(copies)));
            first = -1;
        };
        for (int r = g.FixedRows(); r < g.Rows(); ++r) {
            const bool ticked = g.Cell(CellSetting::Checked, r, 2).toInteger() == forms::kChecked;
            if (ticked && first < 0) first = r;
            if (!ticked) flush(r - 1);
        }
        flush(g.Rows() - 1);
    });
}

void frmSelectItem::setAllTicks(bool ticked) {
    // Ticks or unticks column 2 of every row, then the list is reloaded so it shows what was
    // written.
    IgnoringErrors([&] { TickAllRows(VSSelectItems(), 2, ticked); });
    IgnoringErrors([&] { DataItems().Refresh(); });
    ArrangeGrid();
}

void frmSelectItem::CmdAllItems_Click() {
    setAllTicks(true);
}

void frmSelectItem::cmdNoneItems_Click() {
    setAllTicks(false);
}

void frmSelectItem::cmdShowMarked_Click() {
    // Reloads with only the ticked items, under the same shared filter.
    showList(true, shared().ItemsFilter);
}

void frmSelectItem::cmdShowAll_Click() {
    showList(false, shared().ItemsFilter);
}

// Marks the items of the current row's product tree, using the row's key (column 1) and copies
// (column 3). A copies text that is not a number gives 0. The company connection string is built
// from the shared connection settings with kind 2, and the items database is the file DataItems is
// bound to. With no data row current, nothing is opened.
void frmSelectItem::cmdMarkByTree_Click() {
    try {
        const SharedState& s = shared();
        Variant password(s.ConnPWD);
        std::string database = s.ConnDataBase;
        int16_t kind = 2;
        const std::string connString = BuildConnString(s.ConnServer, s.ConnUID, password, database, kind);
        forms::Grid& g = VSSelectItems();
        const int row = g.Row();
        if (row < g.FixedRows()) return;
        const std::string key = g.TextMatrix(row, 1);
        const double copies = QString::fromStdString(g.TextMatrix(row, 3)).toDouble();
        ado::Connection company = OpenCompanyConnection(connString, 60);
        jet::Database items = jet::Database::Open(DataItems().DatabaseName());
        MarkTreeItemsBySBO(company, items, key, copies);
    } catch (const OperationError& e) {
        CurrentUi().msgBox(e.what(), forms::MsgButtons::OK, forms::MsgIcon::Critical, e.Title());
    } catch (const std::exception& e) {
        CurrentUi().msgBox(e.what(), forms::MsgButtons::OK, forms::MsgIcon::Critical, "Error");
        // Any other failure skips the refresh.
        return;
    }
    // Lets pending UI events run before the grid is reloaded.
    CurrentUi().doEvents();
    IgnoringErrors([&] { DataItems().Refresh(); });
    ArrangeGrid();
}

void frmSelectItem::cmdSaveDef2_Click() {
    // Saves both setting parts; a failure is reported under LangText(1).
    ReportingTo(LangText(1), [&] {
        SaveLoadFormSettings(1, 1);
        SaveLoadFormSettings(1, 2);
    });
}

void frmSelectItem::cmdPreview_Click() {
    // The print order is stored first, so the card's preview is called with the current sort
    // choice.
    IgnoringErrors([&] { SetPrintOrder(); });
    ReportingTo(LangText(1), [&] { RequireCard().cmdPreview_Click(1); });
}

void frmSelectItem::cmdPrint_Click() {
    // Same order as in the preview: the sort choice is stored, then the card's label printing is
    // called.
    IgnoringErrors([&] { SetPrintOrder(); });
    ReportingTo(LangText(1), [&] { RequireCard().cmdPrintItmes_Click(); });
}

void frmSelectItem::cmdClose_Click() {
    IgnoringErrors([&] { SetPrintOrder(); });
    // The unload handler then stores the order once more and clears MainCardRef.
    reject();  // the unload follows
}

void frmSelectItem::VSSelectItems_AfterEdit(int row, int) {
    IgnoringErrors([&] {
        forms::Grid& g = VSSelectItems();
        // Only an item that is ticked after the edit is stamped with the current date and time;
        // unticking or editing an unticked row writes no stamp.
        if (g.Cell(CellSetting::Checked, row, 2).toInteger() != forms::kChecked) return;
        const std::string itemKey = g.TextMatrix(row, 1);
        DataItems().Execute("UPDATE tItems SET LastUpdate = (Date() + Time()) WHERE ItemKey = " +
                            jet::QuoteText(itemKey));
        // The stamped row is read again. The refreshed list may put it
        // elsewhere (ticked rows come first): the edited item stays current,
        // so that the next edit of the current row goes to it.
        const int current = g.Row();
        DataItems().Refresh();
        const int again = g.FindRow(itemKey, g.FixedRows(), 1, true, true);
        if (again > 0) {
            g.SetRow(again);
            g.ShowCell(again, 1);
        } else if (current >= 1 && current < g.Rows()) {
            g.SetRow(current);
        }
    });
}

void frmSelectItem::VSSelectItems_DblClick() {
    IgnoringErrors([&] {
        forms::Grid& g = VSSelectItems();
        // Only a double click in the row header column of a data row opens the item page.
        if (g.MouseCol() != 0 || g.Row() < g.FixedRows()) return;
        const std::string key = g.TextMatrix(g.Row(), 1);
        // Option 0 of OptItmCard (SBO) asks for the company's item page, option 1 for the local
        // one.
        OpenItemPage(key, form().control("OptItmCard", 0).property("Value").toBool());
    });
}

}  // namespace orvi
