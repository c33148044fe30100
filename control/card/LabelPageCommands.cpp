#include "control/card/LabelPageCommands.h"

#include <filesystem>

#include "control/card/CardCommands.h"
#include "control/card/LabelQueryReader.h"
#include "control/card/MainCard.h"
#include "control/card/PrinterChoice.h"
#include "control/data/Convert.h"
#include "control/data/LangText.h"
#include "control/data/LocalDbCreators.h"
#include "control/data/LocalDbFiles.h"
#include "control/data/OperationError.h"
#include "control/data/Shared.h"
#include "control/output/CheckList.h"
#include "control/output/PageDisplay.h"
#include "platform/forms/CurrentUi.h"
#include "platform/jet/Database.h"

namespace orvi {

namespace fs = std::filesystem;

namespace {

bool Ticked(const forms::Form& card, const char* name, int index = -1) {
    const forms::Control box = index < 0 ? card.control(name) : card.control(name, index);
    return box.property("Value").toInteger() == 1;
}

bool Chosen(const forms::Form& card, const char* name, int index) {
    return card.has(name, index) && card.control(name, index).property("Value").toBool();
}

// 2 (descending) when the thermal printer is chosen, else 1.
uint8_t OrderSelector(const forms::Form& card) {
    return Chosen(card, "OptPrinter", 1) ? 2 : 1;
}

std::string TempDocPath(const forms::Form& card) {
    return LocalDbPath(card.control("txtDBPath").text(), TempDocDBFileName);
}

// The temporary document database holds the links to the item tables that
// item labels read; it is made when missing.
void EnsureTempDocDB(const forms::Form& card) {
    const std::string folder = card.control("txtDBPath").text();
    const std::string temp = LocalDbPath(folder, TempDocDBFileName);
    if (fs::exists(temp)) return;
    if (CreateTempDocDB(LocalDbPath(folder, MainDBFileName), LocalDbPath(folder, ItemsDBFileName), temp, "")
            .empty())
        throw OperationError(LangText(1), "The temporary document database could not be created.");
}

// When chkDefPrinter is ticked and a printer is chosen, the page goes to it.
void SwitchPrinter(const forms::Form& card) {
    const forms::Control printer = card.control("cmbPrinter");
    if (!Ticked(card, "chkDefPrinter") || printer.listIndex() < 0) return;
    SetDefaultPrinterByName(printer.text());
    SetIEPagePrinter(printer.text());
}

[[noreturn]] void LabelProgramsNotAvailable() {
    throw VbError(445, "Printing through label programs is not available in this version");
}

// Prints through the chosen label program, when that part is present.
void PrintThroughLabelProgram(MainCard& card, const PrintLabelsByOLEArgs& args) {
    if (!card.Services().PrintLabelsByOLE) LabelProgramsNotAvailable();
    card.Services().PrintLabelsByOLE(card, args);
}

std::string SeparatorText(const forms::Form& card) {
    const std::string slash = card.control("txtSlash").text();
    return Ticked(card, "chkSlash") && !slash.empty() ? slash : std::string();
}

// The document preparation in one step with printing or the preview.
void PrepareFastWay(MainCard& card, bool keepScanPosition) {
    CallService(card.Services().PrepareDocLabels, "PrepareDocLabels", card, keepScanPosition);
}

void SetDocLinesOrder(const forms::Form& card) {
    shared().DocLinesOrder = static_cast<int16_t>(card.control("cmbLineOrder").listIndex());
    shared().DocLinesPRM = card.control("txtLineOrderPrm").text();
}

std::string DescribeRefusals(const std::vector<BitmapRejection>& rejected) {
    const BitmapRejection& first = rejected.front();
    return std::to_string(rejected.size()) + (rejected.size() == 1 ? " barcode value" : " barcode values") +
           " could not be drawn; " + (rejected.size() == 1 ? "its label shows" : "their labels show") +
           " no barcode. The first is \"" + first.value + "\" (record " + std::to_string(first.ordinal) +
           "): " + BarcodeErrorText(first.code) + ".";
}

}  // namespace

int16_t GetLabelSoftwareType(const MainCard& card) {
    static constexpr int16_t kCodes[] = {5, 2, 4, 6, 7};
    const forms::Form f = card.Controls();
    for (int i = 0; i < 5; ++i)
        if (Chosen(f, "OptOLE", i)) return kCodes[i];
    return 0;
}

LabelPageOptions ReadLabelPageOptions(MainCard& card) {
    const forms::Form f = card.Controls();
    LabelPageOptions o;
    o.def = shared().CurrentLabelDef;
    for (LabelCell& cell : o.def.Cells) {
        if (!cell.UseCell) continue;
        if (!f.has("LblFldDesc", cell.FldID))
            throw OptionsError("FldID", "A used label cell has no label field (field " +
                                            std::to_string(cell.FldID) +
                                            "); choose its field in the label design.");
        cell.ColumnName = f.control("LblFldDesc", cell.FldID).tag();
        cell.IsPrice = f.control("LblFldName", cell.FldID).tag() == "2";
        f.control("ChkFldSend", cell.FldID).setProperty("Value", Variant(int16_t{1}));
    }
    const std::string format = TrimBlanks(f.control("txtPriceFormat").text());
    o.priceFormat = format.empty() ? "0.00" : format;
    return o;
}

CheckListOptions ReadCheckListOptions(const MainCard& card) {
    const forms::Form f = card.Controls();
    CheckListOptions o;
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
    const bool done = RunOperation(card, LangText(1), [&](Progress& progress) {
        progress.Reset();
        const LabelPageOptions options = ReadLabelPageOptions(card);
        const std::string query =
            BuildLabelsQuery(ReadLabelQueryInputs(card.Controls(), type, OrderSelector(card.Controls())));
        jet::Database db = jet::Database::Open(dbPath);
        try {
            result = MakeLabelPage(
                options, db, query, [] { return OpenVostBC(); }, progress);
        } catch (const RunStopped&) {
            stopped = true;
        }
        progress.Fraction(0);
    });
    if (!done || stopped) return;
    if (!result.rejected.empty())
        CurrentUi().msgBox(DescribeRefusals(result.rejected), forms::MsgButtons::OK,
                           forms::MsgIcon::Exclamation, LangText(1));
    ReportingErrors(LangText(1), [&] { ShowPage(result.page); });
}

void ShowListFile(MainCard& card, const std::string& dbPath, LabelQueryType type) {
    fs::path page;
    bool stopped = false;
    const bool done = RunOperation(card, LangText(1), [&](Progress& progress) {
        progress.Reset();
        const CheckListOptions options = ReadCheckListOptions(card);
        const std::string query =
            BuildLabelsQuery(ReadLabelQueryInputs(card.Controls(), type, OrderSelector(card.Controls())));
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
    const LabelPageOptions options = ReadLabelPageOptions(card);
    const std::string query = BuildLabelsQuery(ReadLabelQueryInputs(card.Controls(), type, orderBy));
    jet::Database db = jet::Database::Open(dbPath);
    jet::Recordset rs = db.OpenRecordset(query);
    SilentProgress progress;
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

void cmdPreview_Click(MainCard& card, int16_t index) {
    const forms::Form f = card.Controls();
    ReportingErrors(LangText(1), [&] {
        SetDocLinesOrder(f);
        if (index == 0) {
            if (Ticked(f, "chkUseFastWay")) PrepareFastWay(card, true);
            CallService(card.Services().ShowListFile, "ShowListFile", card, TempDocPath(f),
                        LabelQueryType::DocLines);
        } else if (index == 1) {
            EnsureTempDocDB(f);
            CallService(card.Services().ShowListFile, "ShowListFile", card, TempDocPath(f),
                        LabelQueryType::Items);
        } else if (index == 2) {
            CallService(card.Services().ShowListFile, "ShowListFile", card, TempDocPath(f),
                        LabelQueryType::DocLines);
        }
    });
}

void cmdPrintDocButt_Click(MainCard& card, int16_t index) {
    PrintByDoc(card, index, 0);
}

void PrintByDoc(MainCard& card, int16_t index, int16_t copies) {
    const forms::Form f = card.Controls();
    ReportingErrors(LangText(1), [&] {
        if (index == 0 && Ticked(f, "chkUseFastWay")) PrepareFastWay(card, false);
        const int16_t code = GetLabelSoftwareType(card);
        SetDocLinesOrder(f);
        if (code == 6) {
            SwitchPrinter(f);
            CallService(card.Services().ShowLabFile, "ShowLabFile", card, TempDocPath(f),
                        LabelQueryType::DocLines);
        } else {
            PrintLabelsByOLEArgs args;
            args.labelFile = f.control("txtDocLabel").text();
            args.copies = copies;
            args.queryType = LabelQueryType::DocLines;
            args.labelSoftware = code;
            args.dbPath = TempDocPath(f);
            args.headLabel = Ticked(f, "chkPrintHeadLabel");
            args.lineLabel = Ticked(f, "chkPrintLineLabel");
            args.blankLineLabel = Ticked(f, "chkLineLabelBlank");
            args.separator = SeparatorText(f);
            args.headCopies = f.control("txtHeadCopies").text();
            PrintThroughLabelProgram(card, args);
        }
    });
    const char* focus = index == 0 ? "cmdSelectDocItems" : "cmdPackingDoc";
    if (f.has(focus)) f.control(focus).widget()->setFocus();
}

void cmdPrintItmes_Click(MainCard& card) {
    const forms::Form f = card.Controls();
    ReportingErrors(LangText(1), [&] {
        const int16_t code = GetLabelSoftwareType(card);
        EnsureTempDocDB(f);
        if (code == 6) {
            SwitchPrinter(f);
            CallService(card.Services().ShowLabFile, "ShowLabFile", card, TempDocPath(f),
                        LabelQueryType::Items);
        } else {
            PrintLabelsByOLEArgs args;
            args.labelFile = f.control("txtLabelName").text();
            args.queryType = LabelQueryType::Items;
            args.labelSoftware = code;
            args.dbPath = TempDocPath(f);
            args.lineLabel = Ticked(f, "chkPrintLineLabel2");
            args.newPagePerItem = Ticked(f, "chkNewPagePerItem2");
            args.separator = SeparatorText(f);
            PrintThroughLabelProgram(card, args);
        }
    });
    if (f.has("cmdSelectItems")) f.control("cmdSelectItems").widget()->setFocus();
}

void ConnectLabelPageCommands(MainCard& card) {
    CardServices& s = card.Services();
    s.ShowLabFile = [](MainCard& c, const std::string& db, LabelQueryType t) { ShowLabFile(c, db, t); };
    s.ShowListFile = [](MainCard& c, const std::string& db, LabelQueryType t) { ShowListFile(c, db, t); };
    for (int16_t i = 0; i < 3; ++i) OnClick(card, "cmdPreview", i, [&card, i] { cmdPreview_Click(card, i); });
    for (int16_t i = 0; i < 2; ++i)
        OnClick(card, "cmdPrintDocButt", i, [&card, i] { cmdPrintDocButt_Click(card, i); });
    OnClick(card, "cmdPrintItmes", -1, [&card] { cmdPrintItmes_Click(card); });
}

}  // namespace orvi
