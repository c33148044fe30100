/*
 * Opens the card's editing forms, browses for label, program and sound files, starts the label
 * program on a label file and builds user field expressions. Each form opener first copies the
 * data folder into the shared DBPath. It then gives the kept form its ports into the card, such as
 * the label program type, price lists, the card page or saved settings, and shows the form.
 * ConnectEditorCommands wraps every button except ImgEdit in a box that reports its errors, and it
 * also wires the field helpers.
 */
#include "control/card/EditorCommands.h"

#include <QProcess>
#include <QTabWidget>
#include <filesystem>

#include "control/card/CardCommands.h"
#include "control/card/CompanyLists.h"
#include "control/card/FieldHelpers.h"
#include "control/card/KeptForm.h"
#include "control/card/MainCard.h"
#include "control/card/SettingsGroups.h"
#include "control/data/ConnString.h"
#include "control/data/CtrlSetting.h"
#include "control/data/LabelProgramChoice.h"
#include "control/data/LangText.h"
#include "control/data/Shared.h"
#include "control/output/SBOInfo.h"
#include "control/select/frmAccDef.h"
#include "control/select/frmAlterItems.h"
#include "control/select/frmEditItems.h"
#include "control/select/frmEditRanges.h"
#include "control/select/frmSelectUFD.h"
#include "platform/forms/CurrentUi.h"

namespace orvi {

namespace {

void copyDBPath(MainCard& card) {
    shared().DBPath = card.Controls().control("txtDBPath").text();
}

bool fileExists(const std::string& path) {
    std::error_code ec;
    // An empty path, a folder or an error reading the file's status all count as missing. The
    // error code keeps the check from throwing.
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

}  // namespace

void cmdAccDef_Click(MainCard& card) {
    copyDBPath(card);
    frmAccDef& form = KeptForm<frmAccDef>(card);
    // This is read each time the form opens, so it follows the card's current label program
    // choice.
    form.LabelSoftType = GetLabelSoftwareType(card.Controls());
    form.FillGridPriceListCombo = [](std::string& list) { return FillGridPriceListCombo(list); };
    form.OpenCardHTML = [](const std::string& accountKey) {
        SBOInfo().OpenCardHTML(accountKey, SharedConnString(), 2);
    };
    form.Show();
}

void cmdAlterKeys_Click(MainCard& card) {
    copyDBPath(card);
    frmAlterItems& form = KeptForm<frmAlterItems>(card);
    form.LoadSettings = [](const forms::Form& f) { GetSetCardParams(f, 12, kLoadFromStore, nullptr); };
    form.Show();
}

void cmdEditItems_Click(MainCard& card) {
    copyDBPath(card);
    frmEditItems& form = KeptForm<frmEditItems>(card);
    form.LoadSettings = [](const forms::Form& f) { GetSetCardParams(f, 11, kLoadFromStore, nullptr); };
    form.Show();
}

void cmdRanges_Click(MainCard& card, int /*index: both buttons open the same form*/) {
    copyDBPath(card);
    KeptForm<frmEditRanges>(card).Show();
}

void cmdDocDefs_Click(MainCard& card) {
    card.Controls().control("MainTab").setProperty("Tab", Variant(int16_t{6}));
}

void CmdDir_Click(MainCard& card, int index) {
    const forms::Form f = card.Controls();
    // The choice is read before the switch, so a label file dialog is asked for the kind of the
    // program chosen at click time.
    const int16_t code = GetLabelSoftwareType(f);
    forms::UiServices& ui = CurrentUi();
    std::string file;
    switch (index) {
        // Index 2 picks the label program itself. Index 7 picks a sound file into
        // txtPackingWav(1), and index 8 into txtPackingWav(0).
        case 2:
            file = SelectLabelSoftware(f, ui);
            if (!file.empty()) f.control("txtLabelSoftware").setText(file);
            return;
        case 7:
        case 8:
            file = SelectLabelFile(SoundFiles, ui);
            if (!file.empty()) f.control("txtPackingWav", index == 7 ? 1 : 0).setText(file);
            return;
        default:
            break;
    }
    // Indexes 0 to 6, other than 2, browse for a label file; any other index does nothing.
    if (index < 0 || index > 6) return;
    file = SelectLabelFile(code, ui);
    if (file.empty()) return;
    switch (index) {
        case 0:
            f.control("txtLabelNameHead").setText(file);
            break;
        case 1:
        // Indexes 1 and 5 fill the item label and caption 1. Indexes 3 and 6 fill the document
        // label and caption 0.
        case 5:
            f.control("txtLabelName").setText(file);
            f.control("lblLabelName", 1).setCaption(file);
            break;
        case 3:
        case 6:
            f.control("txtDocLabel").setText(file);
            f.control("lblLabelName", 0).setCaption(file);
            break;
        case 4:
            f.control("txtLabelNameLine").setText(file);
            break;
        default:
            break;
    }
}

void ImgEdit_Click(MainCard& card, int index) {
    const forms::Form f = card.Controls();
    static const char* const fields[] = {"txtLabelNameHead", "txtLabelName", "txtLabelNameLine",
                                         "txtDocLabel"};
    std::string labelFile;
    ReportedStep([&] {
        // An index outside 0 to 3 leaves labelFile empty, so the program only opens with no file
        // after the user agrees.
        if (index >= 0 && index < 4) labelFile = f.control(fields[index]).text();
    });
    std::string program;
    ReportedStep([&] { program = f.control("txtLabelSoftware").text(); });
    // Without an existing program file nothing starts: a box explains and the command returns.
    if (!fileExists(program)) {
        CurrentUi().msgBox(LangText(39), forms::MsgButtons::OK, forms::MsgIcon::Critical, LangText(30));
        return;
    }
    QStringList arguments;
    if (fileExists(labelFile)) {
        arguments << QString::fromStdString(labelFile);
    } else if (CurrentUi().msgBox(LangText(40), forms::MsgButtons::YesNo, forms::MsgIcon::None,
                                  LangText(30)) != forms::MsgAnswer::Yes) {
        return;
    }
    // The file is one argument as it stands: blanks and quotes in its path
    // reach the program whole.
    ReportedStep([&] {
        // startDetached does not wait for the program. A false return becomes an error that the
        // step reports.
        if (!QProcess::startDetached(QString::fromStdString(program), arguments))
            throw std::runtime_error("The label program could not be started: " + program);
    });
}

void ImgPRM_Click(MainCard& card, int index) {
    const UFDFieldChoice choice = SelectUFDField(card, 0, true);
    const std::string expression = UFDTablePrefix(choice.Table) + "." + choice.FieldName;
    // Only an expression longer than three characters is written, so a prefix and point with a
    // very short or empty name leave the field as it was.
    if (expression.size() > 3) card.Controls().control("txtFldExpr", index).setText(expression);
}

void ConnectEditorCommands(MainCard& card) {
    MainCard* c = &card;
    // The form openers trap their errors: a failing open is reported and the
    // card goes on.
    const auto opener = [c](const char* name, void (*command)(MainCard&)) {
        // Each command is passed as a plain function pointer, so all the form openers share one
        // lambda shape.
        OnClick(*c, name, -1, [c, command] { ReportingErrors(LangText(1), [c, command] { command(*c); }); });
    };
    opener("cmdAccDef", cmdAccDef_Click);
    opener("cmdAlterKeys", cmdAlterKeys_Click);
    opener("cmdEditItems", cmdEditItems_Click);
    opener("cmdDocDefs", cmdDocDefs_Click);
    for (int i : {0, 1})
        OnClick(card, "cmdRanges", i,
                [c, i] { ReportingErrors(LangText(1), [c, i] { cmdRanges_Click(*c, i); }); });
    // The nine browse buttons, 0 to 8, each map to a target inside CmdDir_Click.
    for (int i = 0; i <= 8; ++i)
        OnClick(card, "CmdDir", i, [c, i] { ReportingErrors(LangText(1), [c, i] { CmdDir_Click(*c, i); }); });
    // ImgEdit is not wrapped, because its own steps report their failures.
    for (int i = 0; i <= 3; ++i) OnClick(card, "ImgEdit", i, [c, i] { ImgEdit_Click(*c, i); });
    // ImgPRM is wired only for the indexes that the card actually has.
    for (int i : card.Controls().indexes("ImgPRM"))
        OnClick(card, "ImgPRM", i, [c, i] { ReportingErrors(LangText(1), [c, i] { ImgPRM_Click(*c, i); }); });
    // The field helpers are wired last, after the editor buttons.
    ConnectFieldHelpers(card);
}

}  // namespace orvi
