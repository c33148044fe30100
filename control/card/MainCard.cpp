/*
 * Builds the main card and runs its start-up. The constructor lays out the controls, fills the
 * hooks that start-up and the document list call, and connects each group of commands. InitCard
 * then runs its steps in a fixed order: printers, settings set name, language, price-list
 * exclusions, texts, connection and company lists, the twenty settings groups, data folder
 * seeding, document type texts, start tab and label definition. Each step is wrapped so that a
 * failure is skipped. FillCmbDocNumber keeps docKinds_ parallel to the rows of cmbDocNumber, and
 * DocKindAt reads it back by row.
 */
#include "control/card/MainCard.h"

#include <QFont>
#include <QTabWidget>
#include <algorithm>
#include <filesystem>

#include "control/card/CardChoices.h"
#include "control/card/CardCommands.h"
#include "control/card/CardDesign.h"
#include "control/card/CompanyLists.h"
#include "control/card/DocCommands.h"
#include "control/card/EditorCommands.h"
#include "control/card/LabelPageCommands.h"
#include "control/card/LabelProgramCommands.h"
#include "control/card/LabDesignCommand.h"
#include "control/card/ItemCommands.h"
#include "control/data/LangText.h"
#include "control/card/PrinterChoice.h"
#include "platform/forms/RightToLeft.h"
#include "control/card/SelectCommands.h"
#include "control/card/DLogCommands.h"
#include "control/card/SettingsCommands.h"
#include "control/card/SettingsGroups.h"
#include "control/card/SkipOnError.h"
#include "control/data/CmdLine.h"
#include "control/data/Convert.h"
#include "control/data/CtrlSetting.h"
#include "control/data/DataFolder.h"
#include "control/data/Shared.h"
#include "control/data/UpdateDocTypeDescs.h"
#include "control/output/LabelDefStore.h"
#include "platform/forms/Units.h"
#include "platform/jet/Database.h"

namespace orvi {

MainCard::MainCard(QWidget* parent) : QWidget(parent), progress_(forms::Form(this)) {
    setObjectName(QStringLiteral("MainCard"));
    setProperty("orviForm", true);
    setLayoutDirection(Qt::RightToLeft);
    QFont small = font();
    small.setPixelSize(11);
    setFont(small);
    resize(forms::twipsToPixels(kCardWidth), forms::twipsToPixels(kCardHeight));
    // The controls exist before any Connect call below, which look their controls up by name.
    mainTab_ = BuildCardControls(this);
    hooks_.ConnectAndFillLists = [](MainCard& card) { InitCardCompany(card); };

    hooks_.FillCmbPrinters = [](forms::Control combo) { FillCmbPrinters(combo); };
    hooks_.LoadLanguageChoice = [](forms::Control combo) {
        SetGetCtrlSetting(kLoadFromStore, shared().AppRegName, "GeneralParams", "Language", combo,
                          kKindListIndex, Variant(int16_t{0}), nullptr);
    };
    hooks_.UpdateDocTypeDescs = [](const std::string& folder) { UpdateDocTypeDescs(folder); };
    hooks_.LoadLabelDefinition = [] { GetSetRegLabDef(RegMode::Load); };
    // Reads three columns of tTempDocHeaders ordered by Reference1, so FillCmbDocNumber receives
    // the references already sorted.
    hooks_.ReadDocReferences = [](const std::string& path) {
        std::vector<DocReference> rows;
        jet::Database db = jet::Database::Open(path);
        jet::Recordset rs = db.OpenRecordset(
            "Select tTempDocHeaders.Reference1, tTempDocHeaders.Number, tTempDocHeaders.WizFileID From "
            "tTempDocHeaders Order By Reference1");
        for (; !rs.Eof(); rs.MoveNext())
            rows.push_back({rs.Field("Reference1"), rs.Field("Number"), rs.Field("WizFileID")});
        rs.Close();
        return rows;
    };
    hooks_.LoadSettingsGroup = [](MainCard& card, int group) {
        GetSetCardParams(card.Controls(), static_cast<uint8_t>(group), kLoadFromStore, nullptr);
    };
    GateCardEvents(*this);
    ConnectSettingsCommands(*this);
    ConnectItemCommands(*this);
    ConnectSelectCommands(*this);
    ConnectLabelPageCommands(*this);
    // Only sets the stop request on progress_; a running operation sees it through the same
    // progress.
    OnClick(*this, "cmdStop", -1, [this] { cmdStop_Click(); });
    OnClick(*this, "CmdConnect", -1,
            [this] { ReportingErrors(LangText(1), [this] { CmdConnect_Click(*this); }); });

    // Documents, preview and printing.
    ConnectDocCommands(*this);

    // Field helpers, the editing forms and the file and field choosers.
    ConnectEditorCommands(*this);

    // Label runs through external label programs, and the label designer.
    ConnectLabelProgramCommands(*this);
    ConnectLabDesignCommand(*this);

    // Delivery log and packing forms.
    ConnectDLogCommands(*this);
}

MainCard::~MainCard() = default;

void MainCard::cmdStop_Click() { progress_.RequestStop(); }

// The host's value is taken first, trimmed of spaces and tabs; a missing or blank one falls back
// to the command line. Example: a host value "  English\t" gives "English"; a host value "   "
// trims to empty and the command line is read.
std::string MainCard::ReadStartupOption(const std::string& key, const std::string& commandLine) const {
    std::string value;
    if (host_) {
        const auto it = host_->find(key);
        if (it != host_->end()) value = TrimBlanks(it->second, " \t");
    }
    if (value.empty()) value = GetCmdLineParam(key, commandLine);
    return value;
}

void MainCard::InitCard() {
    const forms::Form card = Controls();
    SharedState& s = shared();
    // Start-up ignores every error: a failing statement is skipped and the
    // next one runs.

    // 1. The command line, and the printers for the saved printer to be chosen.
    const std::string commandLine = commandLine_;
    SkipOnError([&] {
        if (hooks_.FillCmbPrinters) hooks_.FillCmbPrinters(card.control("cmbPrinter"));
    });
    // 2, 3. The settings set: "Orvilab", or "Orvilab" and a numeric SettingID.
    SkipOnError([&] { s.AppRegName = "Orvilab"; });
    SkipOnError([&] {
        const std::string id = ReadStartupOption("SettingID", commandLine);
        // Example: SettingID "3" gives "Orvilab3"; "abc" is not numeric and leaves "Orvilab".
        if (!id.empty() && Variant(id).looksNumeric()) s.AppRegName += id;
    });
    // 4, 5. The language and the page direction words.
    ChooseLanguage(commandLine);
    SkipOnError([&] { SetLangDirection(s.LangIndex); });
    // 6. Price lists not to show.
    SkipOnError([&] {
        s.ExcludePL.clear();
        const std::string exclude = ReadStartupOption("ExcludePL", commandLine);
        // Cleared first, so a missing option leaves ExcludePL empty rather than keeping an earlier
        // value.
        if (!exclude.empty()) s.ExcludePL = exclude;
    });
    // 7. English texts, then the list of tabs in the language.
    SkipOnError([&] { SetCardLanguageTexts(); });
    SkipOnError([&] { FillComboDefaultTab(); });
    // 8 to 11. Connection test and company lists.
    SkipOnError([&] {
        if (hooks_.ConnectAndFillLists) hooks_.ConnectAndFillLists(*this);
    });
    // 12. Settings groups 1 to 20 from the settings store.
    for (int group = 1; group <= 20; ++group) {
        SkipOnError([&] {
            if (hooks_.LoadSettingsGroup) hooks_.LoadSettingsGroup(*this, group);
        });
    }
    // The data folder holds the shipped main database from the first start on.
    // Only a full path is seeded: a relative or foreign path (a drive-letter
    // folder from an old settings file) must not create folders wherever the
    // program happens to run.
    SkipOnError([&] {
        const std::filesystem::path folder = card.control("txtDBPath").text();
        std::filesystem::path setAside;
        // Only when SeedDataFolder fills setAside is that path reported.
        if (folder.is_absolute()) SeedDataFolder(folder, ShippedMainDatabase(), &setAside);
        if (!setAside.empty()) ReportMainDatabaseSetAside(folder, setAside);
    });
    // 13. Document-type descriptions in the language.
    SkipOnError([&] {
        // Runs after the seeding, so on a first start the folder already holds the shipped main
        // database.
        if (hooks_.UpdateDocTypeDescs) hooks_.UpdateDocTypeDescs(card.control("txtDBPath").text());
    });
    // 14. The tab shown first.
    SkipOnError([&] { ShowStartTab(); });
    // 15. The label definition.
    SkipOnError([&] {
        if (hooks_.LoadLabelDefinition) hooks_.LoadLabelDefinition();
    });
}

// Every step has its own SkipOnError, so InitCard calls this without one.
void MainCard::ChooseLanguage(const std::string& commandLine) {
    SharedState& s = shared();
    const forms::Form card = Controls();
    // Set first, so any failure below still leaves index 0.
    SkipOnError([&] { s.LangIndex = 0; });
    std::string language;
    SkipOnError([&] { language = ReadStartupOption("Language", commandLine); });
    if (language.empty()) {
        SkipOnError([&] {
            if (hooks_.LoadLanguageChoice) hooks_.LoadLanguageChoice(card.control("cmbLang"));
        });
        SkipOnError([&] {
            const int index = card.control("cmbLang").listIndex();
            // A negative list index, meaning nothing chosen, maps to 0.
            s.LangIndex = static_cast<int16_t>(index < 0 ? 0 : index);
        });
    } else {
        // Only the exact words choose a language; any other text is Hebrew.
        if (language == "Hebrew") s.LangIndex = 0;
        if (language == "English") s.LangIndex = 1;
        // The combo is set to match, so the visible choice agrees with LangIndex.
        SkipOnError([&] { card.control("cmbLang").setProperty("ListIndex", Variant(s.LangIndex)); });
    }
}

void MainCard::ShowStartTab() {
    const forms::Form card = Controls();
    forms::Control tab = card.control("MainTab");
    // chkUseFastWay forces tab 1, whatever cmbDefaultTab holds.
    if (Ticked(card, "chkUseFastWay")) {
        tab.setProperty("Tab", Variant(int16_t{1}));
        return;
    }
    const int chosen = card.control("cmbDefaultTab").listIndex();
    // With nothing chosen (-1) the tab is left as it is.
    if (chosen >= 0) tab.setProperty("Tab", Variant(static_cast<int16_t>(chosen)));
}

void MainCard::FillComboDefaultTab() {
    const forms::Form card = Controls();
    forms::Control combo = card.control("cmbDefaultTab");
    forms::Control tab = card.control("MainTab");
    combo.clear();
    // One entry per tab in tab order, so a list index equals a tab index, which ShowStartTab
    // relies on.
    const int tabs = tab.property("Tabs").toInteger();
    for (int i = 0; i < tabs; ++i) combo.addItem(tab.tabCaption(i));
}

void MainCard::FillCmbDocNumber() {
    const forms::Form card = Controls();
    forms::Control combo = card.control("cmbDocNumber");
    combo.clear();
    // Cleared with the combo so that both start empty and stay the same length.
    docKinds_.clear();
    std::vector<DocReference> rows;
    SkipOnError([&] {
        const std::filesystem::path folder = card.control("txtDBPath").text();
        // A failing read leaves rows empty, and the combo then stays empty.
        rows = hooks_.ReadDocReferences((folder / "vovurodo.tmp").string());
    });
    for (const auto& entry : rows) {
        SkipOnError([&] {
            const auto& [reference, number, kind] = entry;
            // A row with a null or empty reference adds neither a combo row nor a kind.
            if (reference.isNull()) return;
            const std::string text = reference.toString();
            if (text.empty()) return;
            const int32_t value = number.toLong();
            std::optional<int32_t> kindValue;
            // A null or empty kind stays without a value, so DocKindAt answers empty for that row.
            if (!kind.isNull() && !kind.isEmpty()) kindValue = kind.toLong();
            const int row = combo.addItem(text);
            combo.setItemData(row, value);
            // The kind is inserted at the row addItem returned, so docKinds_[row] matches the
            // combo row even when the combo places rows out of order; the clamp keeps the insert
            // inside the vector. Example: with two rows so far and addItem answering 1, the kind
            // goes to index 1 and the one there moves to 2.
            const int at = std::clamp(row, 0, static_cast<int>(docKinds_.size()));
            docKinds_.insert(docKinds_.begin() + at, kindValue);
        });
    }
}

std::optional<int32_t> MainCard::DocKindAt(int row) const {
    // An index outside the list answers the same empty value as a row without a kind.
    if (row < 0 || row >= static_cast<int>(docKinds_.size())) return {};
    return docKinds_[static_cast<size_t>(row)];
}

void MainCard::CopyPriceFieldLists() {
    const forms::Form card = Controls();
    const forms::Control source = card.control("cmbPriceField");
    for (const char* name : {"cmbPriceField2", "cmbPriceField3"}) {
        forms::Control target = card.control(name);
        // Each target is cleared first, so repeated calls do not duplicate entries; text and item
        // data are copied in source order.
        target.clear();
        for (int i = 0; i < source.listCount(); ++i)
            target.setItemData(target.addItem(source.list(i)), source.itemData(i));
    }
}

}  // namespace orvi
