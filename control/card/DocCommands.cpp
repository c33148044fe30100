/*
 * Runs the card's commands that turn company documents and local items into labels. Each command
 * reads its choices from the card's controls and runs its long steps inside RunOperation. It shows
 * a page, opens a form or prints labels only after that operation ends. Documents go through
 * PrepareDocLabels into the temporary document database under the txtDBPath folder, where the
 * lines are priced and split into packs before a label query reads them. The choices reach the
 * forms and pages through shared state such as DBPath, the line order, the marked document and the
 * sound files, so those fields are set before a service is called. ConnectDocCommands binds the
 * buttons and fills the document reader and selection page services when they are missing.
 */
#include "control/card/DocCommands.h"

#include <QWidget>
#include <filesystem>
#include <utility>

#include "control/card/CardChoices.h"
#include "control/card/CardCommands.h"
#include "control/card/CompanyDocReaders.h"
#include "control/card/DocPrepOptionsReader.h"
#include "control/card/LabelPageCommands.h"
#include "control/card/MainCard.h"
#include "control/card/PrinterChoice.h"
#include "control/data/CtrlSetting.h"
#include "control/data/LabelProgramChoice.h"
#include "control/data/LangText.h"
#include "control/data/LocalDbCreators.h"
#include "control/data/LocalDbFiles.h"
#include "control/data/Shared.h"
#include "control/import/BuildDocLinePacks.h"
#include "control/import/SetDocLinesCardPrice.h"
#include "control/output/OrviInfo.h"
#include "platform/forms/CurrentUi.h"
#include "platform/jet/Database.h"

namespace orvi {

namespace {

// An index below zero names a single control; an index of zero or more names one member of a
// control array, such as txtPackingWav.
forms::Control control(MainCard& card, const char* name, int index = -1) {
    const forms::Form controls = card.Controls();
    return index < 0 ? controls.control(name) : controls.control(name, index);
}

bool ticked(MainCard& card, const char* name) {
    return Ticked(card.Controls(), name);
}

// The three local database files, all in the folder typed in txtDBPath.
struct Paths {
    std::string main, items, tempDoc;
};

Paths paths(MainCard& card) {
    const std::string folder = control(card, "txtDBPath").text();
    return {LocalDbPath(folder, MainDBFileName), LocalDbPath(folder, ItemsDBFileName),
            LocalDbPath(folder, TempDocDBFileName)};
}

// The item outputs read the items through the temporary document database:
// it is made when missing, and one that exists keeps what it holds.
void ensureTempDocDB(const Paths& p) {
    // A failing creation is reported in a box and the command still goes on with its next step.
    ReportedStep([&] {
        if (!std::filesystem::exists(p.tempDoc)) CreateTempDocDB(p.main, p.items, p.tempDoc, "");
    });
}

void readLineOrder(MainCard& card) {
    // ReadDocPrepOptions copies these two shared values, so a preparation sees whatever line order
    // was read last.
    shared().DocLinesOrder = static_cast<int16_t>(control(card, "cmbLineOrder").listIndex());
    shared().DocLinesPRM = control(card, "txtLineOrderPrm").text();
}

// The document preparation with the card's options read now. True when it
// finished and was not stopped: there is something to show.
bool prepareDocuments(MainCard& card, Progress& progress, bool keepScanPosition) {
    const DocPrepOptions options = ReadDocPrepOptions(card.Controls(), keepScanPosition);
    CardServices& services = card.Services();
    // A card with no document reader service is reported as such before any readers are asked for.
    if (!services.DocReaders) ServiceNotAvailable("ReadSBODocuments");
    const DocPrepReaders readers = services.DocReaders(card);
    // Each question the preparation raises becomes a Yes/No box: Yes continues, and any other
    // answer gives up.
    const OnError ask = [](const std::string& title, const std::string& text) {
        return CurrentUi().ask(text, title) ? ErrorAnswer::Continue : ErrorAnswer::GiveUp;
    };
    // A Stop pressed during the last step counts as not ready, even when PrepareDocLabels reports
    // Finished.
    return PrepareDocLabels(options, readers, progress, ask) == DocPrepResult::Finished &&
           !progress.StopRequested();
}

// The separator handed to a label program: txtSlash when chkSlash is ticked
// and it is not empty.
std::string separator(MainCard& card) {
    const std::string slash = control(card, "txtSlash").text();
    // With chkSlash ticked and txtSlash holding "/", the result is "/". When the box is unticked,
    // or ticked with txtSlash empty, the result is the empty string.
    return ticked(card, "chkSlash") && !slash.empty() ? slash : std::string();
}

// The chosen printer becomes the default and the page printer, only when
// chkDefPrinter is ticked and a printer of the list is chosen.
void switchPrinter(MainCard& card) {
    if (!ticked(card, "chkDefPrinter")) return;
    const forms::Control printer = control(card, "cmbPrinter");
    if (printer.listIndex() < 0) return;
    const std::string name = printer.text();
    // These are two separate steps, so a failure to set the default printer is reported and the
    // page printer is still set.
    ReportedStep([&] { SetDefaultPrinterByName(name); });
    ReportedStep([&] { SetIEPagePrinter(name); });
}

// The lines' prices by their partner's price list, and their packs when
// labels are split into packs.
void linePricesAndPacks(MainCard& card, const std::string& tempDoc) {
    jet::Database db;
    // A failed open is reported and leaves db closed, so pricing and packs are skipped instead of
    // each one failing.
    ReportedStep([&] { db = jet::Database::Open(tempDoc); });
    if (!db.IsOpen()) return;
    ReportedStep([&] { SetDocLinesCardPrice(db); });
    // The packs are built after the prices, on the same open database.
    if (ticked(card, "ChkPackSplit")) ReportedStep([&] { BuildDocLinePacks(db); });
}

// Labels through the chosen label program.
void printThroughLabelProgram(MainCard& card, const PrintLabelsByOLEArgs& args) {
    ReportedStep([&] {
        // A missing label program service is raised inside the step, so it is reported like any
        // other failing step and the command goes on.
        if (!card.Services().PrintLabelsByOLE)
            throw VbError(kNotAvailableInVersion,
                          "Printing through label programs is not available in this version");
        card.Services().PrintLabelsByOLE(card, args);
    });
}

// The labels of the query type over the temporary database: the HTML label
// page (on the chosen printer) or a run of the chosen label program, whose
// arguments the caller has filled but for the common ones set here.
void showOrPrintLabels(MainCard& card, int16_t code, const std::string& tempDoc, LabelQueryType type,
                       PrintLabelsByOLEArgs args) {
    // DirectPrint uses no label program. The HTML page is shown instead, after the printer switch
    // so that it prints on the chosen printer.
    if (code == DirectPrint) {
        switchPrinter(card);
        ReportedStep([&] { CallService(card.Services().ShowLabFile, "ShowLabFile", card, tempDoc, type); });
        return;
    }
    // These four fields override whatever the caller put in them.
    args.queryType = type;
    args.labelSoftware = code;
    args.dbPath = tempDoc;
    args.separator = separator(card);
    printThroughLabelProgram(card, args);
}

void focus(MainCard& card, const char* button) {
    ReportedStep([&] {
        // A control without a widget is simply left unfocused, with no error.
        if (QWidget* w = control(card, button).widget()) w->setFocus();
    });
}

// The command's own steps as an operation of the card (other commands
// refused, Stop live). True when they finished with something to show; the
// pages and label runs that follow are operations of their own.
bool runSteps(MainCard& card, const std::function<bool(Progress&)>& steps) {
    bool ready = false;
    // ready is written only inside the operation. If the steps throw or the operation does not
    // run, it stays false and nothing is shown.
    RunOperation(card, LangText(1), [&](Progress& progress) { ready = steps(progress); });
    return ready;
}

// The one modal form of the card the service shows.
template <class F>
void showForm(MainCard& card, const F& member, const char* name) {
    CallService(member, name, card);
}

}  // namespace

void cmdGoImportDocs_Click(MainCard& card) {
    ReportingErrors(LangText(1), [&] { control(card, "MainTab").setProperty("Tab", Variant(int16_t{1})); });
}

void cmdImportDocs_Click(MainCard& card, int16_t index) {
    bool ready = false;
    RunOperation(card, LangText(1), [&](Progress& progress) {
        // The progress starts anew for this run.
        progress.Reset();
        if (index == 0) {
            // Index 0 may store the first document number in the settings store. Index 1 instead
            // copies the packing tab's dates and numbers into the fields that the preparation
            // reads.
            if (ticked(card, "chkAutoSaveFromDoc"))
                SetGetCtrlSetting(kSaveToStore, shared().AppRegName, "LabelByDocs", "FromDocNum",
                                  control(card, "txtFromDocNum"), kKindText, Variant(std::string()), nullptr);
        } else {
            // The order matters here: a change to txtFromDocNum copies it into txtToDocNum, so
            // txtToDocNum must be written after it. For example, txtPFromDocNum 100 and
            // txtPToDocNum 120 end as 100 and 120.
            for (const auto& [to, from] : {std::pair{"txtFromDate", "txtPFromDate"},
                                           {"txtToDate", "txtPToDate"},
                                           {"txtFromDocNum", "txtPFromDocNum"},
                                           {"txtToDocNum", "txtPToDocNum"}})
                control(card, to).setText(control(card, from).text());
        }
        // Clearing chkUseFastWay stops the documents tab's later preview and print from preparing
        // the documents again.
        control(card, "chkUseFastWay").setProperty("Value", Variant(int16_t{0}));
        readLineOrder(card);
        ready = prepareDocuments(card, progress, false);
    });
    // The forms and the document list are handled after the operation ends, so the packing form
    // can start printing operations of its own.
    if (!ready) return;
    ReportingErrors(LangText(1), [&] {
        if (index == 0) {
            cmdSelectDocItems_Click(card);
            return;
        }
        card.FillCmbDocNumber();
        forms::Control documents = control(card, "cmbDocNumber");
        // The first document is selected. When there is exactly one document, the packing form
        // opens at once.
        if (documents.listCount() > 0) documents.setProperty("ListIndex", Variant(int16_t{0}));
        if (documents.listCount() == 1) cmdPackingDoc_Click(card);
    });
}

void cmdSelectDocItems_Click(MainCard& card) {
    ReportingErrors(LangText(1), [&] {
        SharedState& s = shared();
        s.PackSplit = ticked(card, "ChkPackSplit");
        s.DBPath = control(card, "txtDBPath").text();
        readLineOrder(card);
        s.ItemsOrderField.clear();
        s.ItemsOrderDir.clear();
        showForm(card, card.Services().frmSelectDocItem, "frmSelectDocItem");
    });
}

void cmdPackingDoc_Click(MainCard& card) {
    ReportingErrors(LangText(1), [&] {
        const forms::Control documents = control(card, "cmbDocNumber");
        // Typed text that matches no list item has a listIndex below zero and is refused just like
        // an empty choice.
        if (documents.text().empty() || documents.listIndex() < 0) {
            CurrentUi().msgBox("לא בחרת מסמך", forms::MsgButtons::OK, forms::MsgIcon::Critical, "שגיאה");
            return;
        }
        SharedState& s = shared();
        s.DBPath = control(card, "txtDBPath").text();
        s.MarkedDocRef = documents.text();
        // The number and the kind are read at the same list index, so both come from the same row.
        s.PackDocNumber = documents.itemData(documents.listIndex());
        s.MarkedDocKind = card.DocKindAt(documents.listIndex());
        s.PackKeyKind = static_cast<int16_t>(control(card, "cmbMatchField").listIndex());
        s.SoundFiles[0] = control(card, "txtPackingWav", 0).text();
        s.SoundFiles[1] = control(card, "txtPackingWav", 1).text();
        s.ItemsOrderField.clear();
        s.ItemsOrderDir.clear();
        showForm(card, card.Services().frmDocPacking, "frmDocPacking");
    });
}

void cmdPreview_Click(MainCard& card, int16_t index) {
    // The paths are read once, so every step and the page use the same tempDoc.
    const Paths p = paths(card);
    const bool ready = runSteps(card, [&](Progress& progress) {
        readLineOrder(card);
        // On index 0 with the fast way ticked, the documents are prepared first and the scan
        // position is kept. A failed or stopped preparation shows nothing.
        if (index == 0 && ticked(card, "chkUseFastWay") && !prepareDocuments(card, progress, true))
            return false;
        if (index == 0 || index == 2) {
            // The packing tab builds the packs too: the query reads them
            // whenever labels are split into packs.
            linePricesAndPacks(card, p.tempDoc);
        } else if (index == 1) {
            ensureTempDocDB(p);
        }
        // An index outside 0 to 2 only reads the line order and shows nothing.
        return index >= 0 && index <= 2;
    });
    if (!ready) return;
    // Index 1 lists items; indexes 0 and 2 list document lines.
    const LabelQueryType type = index == 1 ? LabelQueryType::Items : LabelQueryType::DocLines;
    ReportedStep([&] { CallService(card.Services().ShowListFile, "ShowListFile", card, p.tempDoc, type); });
}

void cmdPrintDocButt_Click(MainCard& card, int16_t index) {
    PrintByDoc(card, index, 0);
}

void PrintByDoc(MainCard& card, int16_t index, int16_t copies) {
    const Paths p = paths(card);
    int16_t code = 0;
    const bool ready = runSteps(card, [&](Progress& progress) {
        // Unlike the preview, this preparation does not keep the scan position.
        if (index == 0 && ticked(card, "chkUseFastWay") && !prepareDocuments(card, progress, false))
            return false;
        code = GetLabelSoftwareType(card.Controls());
        readLineOrder(card);
        // Both tabs price the lines, and build packs when split is ticked, before their labels are
        // read.
        linePricesAndPacks(card, p.tempDoc);
        return true;
    });
    if (ready) {
        PrintLabelsByOLEArgs args;
        args.labelFile = control(card, "txtDocLabel").text();
        args.copies = copies;
        args.headLabel = ticked(card, "chkPrintHeadLabel");
        args.lineLabel = ticked(card, "chkPrintLineLabel");
        args.blankLineLabel = ticked(card, "chkLineLabelBlank");
        // Document labels never start a new page per item. The head copies are handed on as the
        // typed text.
        args.newPagePerItem = false;
        args.headCopies = control(card, "txtHeadCopies").text();
        showOrPrintLabels(card, code, p.tempDoc, LabelQueryType::DocLines, std::move(args));
    }
    // Focus returns to the tab's button whether or not anything was printed.
    focus(card, index == 0 ? "cmdSelectDocItems" : "cmdPackingDoc");
}

void cmdPrintItmes_Click(MainCard& card) {
    const Paths p = paths(card);
    int16_t code = 0;
    // Item labels need no document preparation; the temporary database only has to exist.
    const bool ready = runSteps(card, [&](Progress&) {
        code = GetLabelSoftwareType(card.Controls());
        ensureTempDocDB(p);
        return true;
    });
    if (ready) {
        PrintLabelsByOLEArgs args;
        args.labelFile = control(card, "txtLabelName").text();
        args.copies = 0;
        args.lineLabel = ticked(card, "chkPrintLineLabel2");
        args.newPagePerItem = ticked(card, "chkNewPagePerItem2");
        showOrPrintLabels(card, code, p.tempDoc, LabelQueryType::Items, std::move(args));
    }
    focus(card, "cmdSelectItems");
}

void cmdSelectList_Click(MainCard& card) {
    // While an operation runs, the selection page is not opened at all.
    if (card.OperationRunning()) return;
    const Paths p = paths(card);
    ReportedStep(
        [&] { CallService(card.Services().OpenSelectDocHTML, "OpenSelectDocHTML", p.tempDoc, true); });
}

void ConnectDocCommands(MainCard& card) {
    MainCard* c = &card;
    CardServices& services = card.Services();
    // Services that are already present are kept; only missing ones get these defaults.
    if (!services.DocReaders) services.DocReaders = CompanyDocReaders;
    if (!services.OpenSelectDocHTML)
        services.OpenSelectDocHTML = [](const std::string& dbPath, bool onlySelected) {
            OrviInfo().OpenSelectDocHTML(dbPath, onlySelected);
        };
    OnClick(card, "cmdGoImportDocs", -1, [c] { cmdGoImportDocs_Click(*c); });
    // Both tabs have an import button and a print button; the index tells each command which tab
    // it serves.
    for (int16_t i : {0, 1}) {
        OnClick(card, "cmdImportDocs", i, [c, i] { cmdImportDocs_Click(*c, i); });
        OnClick(card, "cmdPrintDocButt", i, [c, i] { cmdPrintDocButt_Click(*c, i); });
    }
    OnClick(card, "cmdSelectDocItems", -1, [c] { cmdSelectDocItems_Click(*c); });
    OnClick(card, "cmdPackingDoc", -1, [c] { cmdPackingDoc_Click(*c); });
    for (int16_t i : {0, 1, 2}) OnClick(card, "cmdPreview", i, [c, i] { cmdPreview_Click(*c, i); });
    OnClick(card, "cmdPrintItmes", -1, [c] { cmdPrintItmes_Click(*c); });
    OnClick(card, "cmdSelectList", -1, [c] { cmdSelectList_Click(*c); });
}

}  // namespace orvi
