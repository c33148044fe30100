/*
 * Reads the label page and check list options from the card and turns them into HTML pages. The
 * Show functions run inside the card's RunOperation with its progress. They read the options,
 * build the label query with the order LabelQueryOrder gives, open the database and write the
 * page; a RunStopped ends the run with nothing shown. The Create functions do the same with the
 * caller's order and without progress or display, and let errors reach the caller.
 * ConnectLabelPageCommands only stores the two Show functions in the card's services.
 */
#include "control/card/LabelPageCommands.h"

#include <filesystem>

#include "control/card/CardChoices.h"
#include "control/card/CardCommands.h"
#include "control/card/LabelQueryReader.h"
#include "control/card/MainCard.h"
#include "control/data/Convert.h"
#include "control/data/LangText.h"
#include "control/data/OperationError.h"
#include "control/data/Shared.h"
#include "control/output/CheckList.h"
#include "control/output/PageDisplay.h"
#include "platform/forms/CurrentUi.h"
#include "platform/jet/Database.h"

namespace orvi {

namespace fs = std::filesystem;

namespace {

// Only called with a non-empty list, since it reads front(). It gives the count and details only
// the first refusal. Example: three refusals give "3 barcode values could not be drawn; their
// labels show no barcode. The first is …".
std::string DescribeRefusals(const std::vector<BitmapRejection>& rejected) {
    const BitmapRejection& first = rejected.front();
    return std::to_string(rejected.size()) + (rejected.size() == 1 ? " barcode value" : " barcode values") +
           " could not be drawn; " + (rejected.size() == 1 ? "its label shows" : "their labels show") +
           " no barcode. The first is \"" + first.value + "\" (record " + std::to_string(first.ordinal) +
           "): " + BarcodeErrorText(first.code) + ".";
}

}  // namespace

LabelPageOptions ReadLabelPageOptions(MainCard& card) {
    const forms::Form f = card.Controls();
    LabelPageOptions o;
    o.def = shared().CurrentLabelDef;
    // Works on a copy of the current label definition: ColumnName and IsPrice are filled in the
    // copy, and shared().CurrentLabelDef is left unchanged.
    for (LabelCell& cell : o.def.Cells) {
        if (!cell.UseCell) continue;
        // An unused cell is skipped even without a field; a used cell whose FldID has no
        // LblFldDesc control stops the read with an OptionsError naming that id.
        if (!f.has("LblFldDesc", cell.FldID))
            throw OptionsError("FldID", "A used label cell has no label field (field " +
                                            std::to_string(cell.FldID) +
                                            "); choose its field in the label design.");
        cell.ColumnName = f.control("LblFldDesc", cell.FldID).tag();
        // A cell counts as a price cell only when its LblFldName tag is exactly "2".
        cell.IsPrice = f.control("LblFldName", cell.FldID).tag() == "2";
        f.control("ChkFldSend", cell.FldID).setProperty("Value", Variant(int16_t{1}));
    }
    const std::string format = TrimBlanks(f.control("txtPriceFormat").text());
    // TrimBlanks makes an all-blank box count as empty, so both "" and "  " fall back to "0.00".
    o.priceFormat = format.empty() ? "0.00" : format;
    return o;
}

CheckListOptions ReadCheckListOptions(const MainCard& card) {
    const forms::Form f = card.Controls();
    CheckListOptions o;
    // Each ticked ChkFldSend index adds the LblFldDesc caption and tag and the LblFldName tag of
    // the same index, in the order indexes() gives.
    for (int i : f.indexes("ChkFldSend"))
        if (Ticked(f, "ChkFldSend", i))
            o.fields.push_back({f.control("LblFldDesc", i).caption(), f.control("LblFldDesc", i).tag(),
                                f.control("LblFldName", i).tag()});
    const std::string format = TrimBlanks(f.control("txtPriceFormat").text());
    o.priceFormat = format.empty() ? "0.00" : format;
    o.dirWord = shared().HtmlDirWord;
    o.alignWord = shared().HtmlAlignWord;
    o.title = LangText(55);
    o.copiesCaption = LangText(18);
    return o;
}

void ShowLabFile(MainCard& card, const std::string& dbPath, LabelQueryType type) {
    LabelPageResult result;
    bool stopped = false;
    // The page is shown only when the operation answers true and no stop was caught inside it.
    const bool done = RunOperation(card, LangText(1), [&](Progress& progress) {
        progress.Reset();
        // The options are read before the query, so the ChkFldSend ticks they set are already in
        // place when ReadLabelQueryInputs reads the ticked fields.
        const LabelPageOptions options = ReadLabelPageOptions(card);
        const std::string query =
            BuildLabelsQuery(ReadLabelQueryInputs(card.Controls(), type, LabelQueryOrder(card.Controls())));
        jet::Database db = jet::Database::Open(dbPath);
        try {
            result = MakeLabelPage(
                options, db, query, [] { return OpenVostBC(); }, progress);
        } catch (const RunStopped&) {
            stopped = true;
        }
        // The bar goes back to 0 after the writer returns or stops; an error other than RunStopped
        // skips this line.
        progress.Fraction(0);
    });
    if (!done || stopped) return;
    // Refused barcode values are told once, before the page is shown.
    if (!result.rejected.empty())
        CurrentUi().msgBox(DescribeRefusals(result.rejected), forms::MsgButtons::OK,
                           forms::MsgIcon::Exclamation, LangText(1));
    // Showing the page has its own ReportingErrors, so a failure there is reported apart from the
    // writing.
    ReportingErrors(LangText(1), [&] { ShowPage(result.page); });
}

void ShowListFile(MainCard& card, const std::string& dbPath, LabelQueryType type) {
    fs::path page;
    bool stopped = false;
    const bool done = RunOperation(card, LangText(1), [&](Progress& progress) {
        progress.Reset();
        const CheckListOptions options = ReadCheckListOptions(card);
        const std::string query =
            BuildLabelsQuery(ReadLabelQueryInputs(card.Controls(), type, LabelQueryOrder(card.Controls())));
        jet::Database db = jet::Database::Open(dbPath);
        try {
            page = MakeCheckList(options, db, query, progress);
        } catch (const RunStopped&) {
            stopped = true;
        }
    });
    if (!done || stopped) return;
    ReportingErrors(LangText(1), [&] { ShowPage(page); });
}

void CreateLabFile(MainCard& card, const std::string& fileName, const std::string& dbPath,
                   LabelQueryType type, uint8_t orderBy) {
    // The order is the caller's orderBy, not the printer choice, and SilentProgress stands for the
    // progress display.
    const LabelPageOptions options = ReadLabelPageOptions(card);
    const std::string query = BuildLabelsQuery(ReadLabelQueryInputs(card.Controls(), type, orderBy));
    jet::Database db = jet::Database::Open(dbPath);
    jet::Recordset rs = db.OpenRecordset(query);
    SilentProgress progress;
    // The qualified call reaches the writer that takes a recordset, not this card function of the
    // same name.
    orvi::CreateLabFile(fileName, options, rs, progress);
}

void CreateListFile(MainCard& card, const std::string& fileName, const std::string& dbPath,
                    LabelQueryType type, uint8_t orderBy) {
    const CheckListOptions options = ReadCheckListOptions(card);
    const std::string query = BuildLabelsQuery(ReadLabelQueryInputs(card.Controls(), type, orderBy));
    jet::Database db = jet::Database::Open(dbPath);
    jet::Recordset rs = db.OpenRecordset(query);
    SilentProgress progress;
    orvi::CreateListFile(fileName, options, rs, progress);
}

void ConnectLabelPageCommands(MainCard& card) {
    CardServices& s = card.Services();
    // The services take the card as an argument and capture nothing.
    s.ShowLabFile = [](MainCard& c, const std::string& db, LabelQueryType t) { ShowLabFile(c, db, t); };
    s.ShowListFile = [](MainCard& c, const std::string& db, LabelQueryType t) { ShowListFile(c, db, t); };
}

}  // namespace orvi
