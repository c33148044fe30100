/*
 * Binds each settings group to a section and a fixed table of controls, and drives those controls
 * through SetGetCtrlSetting in the four modes. SettingsGroupRows builds a group's rows; for group
 * 3, label-field rows taken from the owner's ChkFldSend array come first. GetSetCardParams walks
 * the rows with one SettingsStore per call, and GetSetParamsFile runs groups 1 to 12 against one
 * DefFile that it commits at the end. A row whose control fails is skipped, while the first store
 * or file failure is kept and rethrown after the whole group has been tried.
 */
#include "control/card/SettingsGroups.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>

#include "control/data/CtrlSetting.h"
#include "control/data/DataFolder.h"
#include "control/data/LangText.h"
#include "control/data/SettingsFile.h"
#include "control/data/Shared.h"
#include "platform/forms/CurrentUi.h"
#include "platform/settings/SettingsStore.h"

namespace orvi {

namespace {

// Short names for the three kinds, so each row of kRows stays on one line.
constexpr uint8_t T = kKindText;
constexpr uint8_t L = kKindListIndex;
constexpr uint8_t V = kKindValue;

// Maps a group number to the section its rows are kept under; groups 7 to 10 and 13 have no entry.
struct GroupSection {
    uint8_t group;
    const char* section;
};

constexpr GroupSection kSections[] = {
    {1, "GeneralParams"}, {2, "ImportItems"}, {3, "LabelVars"},   {4, "LabelByItems"}, {5, "LabelByDocs"},
    {6, "ByDocsDef"},     {11, "EditItems"},  {12, "AlterItems"}, {14, "Packing"},
};

// Every bound control with its key and default, groups in ascending order and
// rows in processing order (the order of a settings file's lines). The label
// fields of group 3 come from the owner's arrays and precede its rows here.
const SettingRow kRows[] = {
    {1, "CompanyName", "txtCompanyName", -1, T, "Varnok Information Systems"},
    {1, "OptOLE0", "OptOLE", 0, V, "False"},
    {1, "OptOLE1", "OptOLE", 1, V, "False"},
    {1, "OptOLE2", "OptOLE", 2, V, "False"},
    {1, "OptOLE3", "OptOLE", 3, V, "True"},
    {1, "OptOLE4", "OptOLE", 4, V, "False"},
    {1, "LabelName", "txtLabelName", -1, T, "c:\\mylabel.lbl"},
    {1, "DocLabel", "txtDocLabel", -1, T, "txtLabelName", DefaultFrom::ControlText},
    {1, "DBPath", "txtDBPath", -1, T, "", DefaultFrom::DataFolder},
    {1, "LabelNameHead", "txtLabelNameHead", -1, T, "c:\\mylabel.lbl"},
    {1, "LabelNameLine", "txtLabelNameLine", -1, T, "c:\\mylabel.lbl"},
    {1, "OptPrinter0", "OptPrinter", 0, V, "False"},
    {1, "OptPrinter1", "OptPrinter", 1, V, "True"},
    {1, "LabelSoftware", "txtLabelSoftware", -1, T, ""},
    {1, "SBOVer", "cmbSBOVer", -1, L, "1"},
    {1, "DefPrinter", "cmbPrinter", -1, T, "-1"},
    {1, "UseDefPrinter", "chkDefPrinter", -1, V, "0"},
    {1, "Language", "cmbLang", -1, L, "0"},
    {1, "DefaultTab", "cmbDefaultTab", -1, L, "0"},

    {2, "ItemNameType", "CmbItemNameType", -1, L, "0"},
    {2, "PriceField", "cmbPriceField", -1, L, "0"},
    {2, "Copies", "txtCopies", -1, T, "1"},
    {2, "ImportAlterKeys", "ChkImportAlterKeys", -1, V, "0"},
    {2, "CleanAlterKeys", "ChkCleanAlterKeys", -1, V, "0"},
    {2, "ImportAlterPrices", "ChkImportAlterPrices", -1, V, "0"},
    {2, "CleanItems", "ChkClean", -1, V, "0"},
    {2, "FromItemKey", "txtFromItemKey", -1, T, ""},
    {2, "ToItemKey", "txtToItemKey", -1, T, ""},
    {2, "ReadPriceList", "chkReadPriceList", -1, V, "0"},
    {2, "ImportTrees", "chkImportTrees", -1, V, "0"},
    {2, "UseItmQGrp", "chkItmQGrp", -1, V, "0"},
    {2, "ItmQGrpBy", "cmbItmQGrpBy", -1, L, "0"},
    {2, "ItmQGrp", "cmbItmQGrp", -1, L, "0"},
    {2, "ReadFrozen", "chkReadFrozen", -1, V, "1"},
    {2, "UseIgnoreItm", "chkIgnoreItm", -1, V, "0"},
    {2, "IgnoreItm", "cmbIgnoreItm", -1, L, "0"},
    {2, "IgnTypeItm", "cmbIgnTypeItm", -1, L, "0"},
    {2, "ReadPrice2", "ChkReadPrice2", -1, V, "0"},
    {2, "PriceField2", "cmbPriceField2", -1, L, "0"},
    {2, "ReadPrice3", "chkReadPrice3", -1, V, "0"},
    {2, "PriceField3", "cmbPriceField3", -1, L, "0"},
    {2, "UnitFrom", "cmbUnitFrom", -1, L, "0"},
    {2, "ReadItmSupp", "chkReadItmSupp", -1, V, "0"},
    {2, "cmbBarcodeFrom", "cmbBarcodeFrom", -1, L, "0"},
    {2, "txtBarcodePrm", "txtBarCodePrm", -1, T, ""},
    {2, "CopiesFrom", "cmbCopiesFrom", -1, L, "0"},

    {3, "PrintDelay", "txtPrintDelay", -1, T, "0"},
    {3, "PriceFormat", "txtPriceFormat", -1, T, "0.00"},
    {3, "MaxChars", "txtMaxChars", -1, T, ""},
    {3, "Slash", "txtSlash", -1, T, "\\"},
    {3, "UseSlash", "chkSlash", -1, V, "0"},

    {4, "FromItem", "txtFromItem", -1, T, ""},
    {4, "ToItem", "txtToItem", -1, T, ""},
    {4, "UseAccountKey", "ChkUseAccountKey", -1, V, "0"},
    {4, "AccountKey", "txtAccountKey", -1, T, ""},
    {4, "PrintItemSeperator", "chkPrintLineLabel2", -1, V, "0"},
    {4, "NewPagePerItem2", "chkNewPagePerItem2", -1, V, "0"},

    {5, "FromDate", "txtFromDate", -1, T, "01/01/1980"},
    {5, "ToDate", "txtToDate", -1, T, "01/01/2025"},
    {5, "FromDocNum", "txtFromDocNum", -1, T, ""},
    {5, "ToDocNum", "txtToDocNum", -1, T, ""},
    {5, "RefPref", "txtRefPref", -1, T, ""},
    {5, "ReadDocItems", "chkReadDocItems", -1, V, "0"},
    {5, "PrintHeadLabel", "chkPrintHeadLabel", -1, V, "0"},
    {5, "PrintLineLabel", "chkPrintLineLabel", -1, V, "0"},
    {5, "OnlyLine0", "chkOnlyLine0", -1, V, "0"},
    {5, "UseFastWay", "chkUseFastWay", -1, V, "0"},
    {5, "UseLineSerials", "chkUseLineSerials", -1, V, "0"},
    {5, "LineLabelBlank", "chkLineLabelBlank", -1, V, "0"},
    {5, "UsePackSplit", "ChkPackSplit", -1, V, "0"},
    {5, "HeadCopies", "txtHeadCopies", -1, T, "1"},
    {5, "QtyAsCopies", "chkQtyAsCopies", -1, V, "0"},

    {6, "AddressFrom", "cmbAddressFrom", -1, L, "0"},
    {6, "Line0From", "cmbLine0From", -1, L, "0"},
    {6, "Line0Copies", "txtLine0Copies", -1, T, "1"},
    {6, "cmbCopiesAt", "cmbCopiesAt", -1, L, "0"},
    {6, "AddressSeperator", "cmbAddressSeperator", -1, L, "0"},
    {6, "UseDeliverLog", "chkUseDeliverLog", -1, V, "0"},
    {6, "ReadSerials", "chkReadSerials", -1, V, "0"},
    {6, "BoxesFrom", "cmbBoxesFrom", -1, L, "0"},
    {6, "BoxesFld", "txtBoxesFld", -1, T, ""},
    {6, "ReadBoxes", "chkReadBoxes", -1, V, "0"},
    {6, "MarkSTree", "chkMarkSTree", -1, V, "1"},
    {6, "DocSpreadTree", "chkDocSpreadTree", -1, V, "0"},
    {6, "AppendCity", "chkAppendCity", -1, V, "0"},
    {6, "LineOrder", "cmbLineOrder", -1, L, "0"},
    {6, "LineOrderPrm", "txtLineOrderPrm", -1, T, ""},
    {6, "AutoSaveFromDoc", "chkAutoSaveFromDoc", -1, V, "0"},
    {6, "txtCopyByItmGrp", "txtCopyByItmGrp", -1, T, ""},
    {6, "cmbCopyByItmGrp", "cmbCopyByItmGrp", -1, L, "0"},
    {6, "chkCopyByItmGrp", "chkCopyByItmGrp", -1, V, "0"},
    {6, "chkOnlyWH", "chkOnlyWH", -1, V, "0"},
    {6, "txtOnlyWH", "txtWH", -1, T, ""},

    {11, "ItmSearchBy", "cmbItmSearchBy", -1, L, "0"},
    {11, "ItmSortBy", "cmbItmSortBy", -1, L, "0"},
    {11, "ItmSortOrder", "cmbItmSortOrder", -1, L, "0"},

    {12, "AltSearchBy0", "cmbAltSearchBy", 0, L, "0"},
    {12, "AltSearchBy1", "cmbAltSearchBy", 1, L, "1"},
    {12, "AltSortBy", "cmbAltSortBy", -1, L, "0"},
    {12, "AltSortOrder", "cmbAltSortOrder", -1, L, "0"},

    {14, "MatchField", "cmbMatchField", -1, L, "0"},
    {14, "PFromDate", "txtPFromDate", -1, T, "01/01/1980"},
    {14, "PToDate", "txtPToDate", -1, T, "01/01/2025"},
    {14, "PFromDocNum", "txtPFromDocNum", -1, T, ""},
    {14, "PToDocNum", "txtPToDocNum", -1, T, ""},
    {14, "PackingWav", "txtPackingWav", 0, T, ""},
    {14, "PackingWav1", "txtPackingWav", 1, T, ""},
};

// Keys of the label-field rows of group 3: "05FldSend", "43FldExpr".
struct LabelFieldKeys {
    std::string send;
    std::string expr;
};
// Both keys are made; the caller takes the send key for a value row and the expression key for a
// text row.
LabelFieldKeys labelFieldKeys(int field) {
    char send[16], expr[16];
    std::snprintf(send, sizeof send, "%02dFldSend", field);
    std::snprintf(expr, sizeof expr, "%02dFldExpr", field);
    return {send, expr};
}

// Expression and parameter fields carry an expression of their own.
bool hasExpression(const forms::Form& owner, int field) {
    // Checked first, so a field without a LblFldName element gets no expression row.
    if (!owner.has("LblFldName", field)) return false;
    const std::string tag = owner.control("LblFldName", field).tag();
    return tag == "5" || tag == "7";
}

// A negative index selects the single control named in the row; otherwise the element of that
// control array is used.
forms::Control controlOf(const forms::Form& owner, const SettingRow& row) {
    return row.index < 0 ? owner.control(row.control) : owner.control(row.control, row.index);
}

// For ControlText the row's def names another control whose current text is taken, so DocLabel
// starts as whatever txtLabelName holds. For DataFolder it is the user's data folder as a string,
// and for Text the def itself.
Variant defaultOf(const forms::Form& owner, const SettingRow& row) {
    switch (row.defaultFrom) {
        case DefaultFrom::ControlText:
            return Variant(owner.control(row.def).text());
        case DefaultFrom::DataFolder:
            return Variant(DefaultDataFolder().string());
        case DefaultFrom::Text:
            break;
    }
    return Variant(row.def);
}

// Keeps the label fields' names on the items and documents tabs in step with
// the label files they name.
void showLabelFileNames(const forms::Form& owner) {
    // Element 0 takes the document label file and element 1 the item label file.
    owner.control("lblLabelName", 0).setCaption(owner.control("txtDocLabel").text());
    owner.control("lblLabelName", 1).setCaption(owner.control("txtLabelName").text());
}

}  // namespace

// Linear search of kSections; a group with no entry gives the empty string, which GetSetCardParams
// treats as nothing to do.
std::string SettingsSection(uint8_t group) {
    for (const auto& s : kSections)
        if (s.group == group) return s.section;
    return {};
}

std::vector<SettingRow> SettingsGroupRows(const forms::Form& owner, uint8_t group) {
    std::vector<SettingRow> rows;
    // The label-field rows are built on each call because their number depends on the owner's
    // ChkFldSend array; they carry a null key, so GetSetCardParams derives their key from the
    // index. Each checkbox row is followed by its expression row when the field has one: fields 2
    // and 4, with only 4 tagged "7", give ChkFldSend 2, ChkFldSend 4, txtFldExpr 4.
    if (group == 3) {
        for (int field : owner.indexes("ChkFldSend")) {
            rows.push_back({3, nullptr, "ChkFldSend", static_cast<int16_t>(field), V, "0"});
            if (hasExpression(owner, field))
                rows.push_back({3, nullptr, "txtFldExpr", static_cast<int16_t>(field), T, ""});
        }
    }
    // The group's fixed rows follow, in table order.
    for (const auto& row : kRows)
        if (row.group == group) rows.push_back(row);
    return rows;
}

void GetSetCardParams(const forms::Form& owner, uint8_t selector, uint8_t mode, DefFile* file) {
    const std::string section = SettingsSection(selector);
    // Numbers without a section return before the store is opened, which lets GetSetParamsFile
    // pass every number from 1 to 12.
    if (section.empty()) return;
    const std::string& app = shared().AppRegName;
    // The store is read once for the whole group and written once.
    SettingsStore store(app);
    // A store that cannot be read gives the defaults; the user hears of it
    // once, when the general settings are loaded.
    if (mode == kLoadFromStore && selector == 1) {
        if (const std::string& problem = store.problem(); !problem.empty())
            CurrentUi().msgBox(problem + " The default settings are used.", forms::MsgButtons::OK,
                               forms::MsgIcon::Critical, LangText(1));
    }
    // Only the first store or file failure is kept; later rows still run, so one bad key does not
    // stop the rest of the group.
    std::exception_ptr storeFailure;
    for (const SettingRow& row : SettingsGroupRows(owner, selector)) {
        try {
            std::string key;
            // Rows from kRows carry their own key; label-field rows have a null key and take it
            // from their index, the send key for a value-kind checkbox and the expression key
            // otherwise.
            if (row.key) {
                key = row.key;
            } else {
                const LabelFieldKeys keys = labelFieldKeys(row.index);
                key = row.kind == V ? keys.send : keys.expr;
            }
            const forms::Control control = controlOf(owner, row);
            // The default is worked out only when loading from the store; the other modes pass an
            // empty Variant, so the ControlText and DataFolder lookups are never made for them.
            const Variant def = mode == kLoadFromStore ? defaultOf(owner, row) : Variant();
            SetGetCtrlSetting(mode, app, section, key, control, row.kind, def, file, &store);
        } catch (const SettingsError&) {
            if (!storeFailure) storeFailure = std::current_exception();
        } catch (const SettingsFileError&) {
            if (!storeFailure) storeFailure = std::current_exception();
        } catch (const std::exception&) {
            // A control the owner lacks, or a value it refuses: left as it is.
        }
    }
    // The store is written only after every row has put its value in it; a failing write is kept
    // like a row failure unless one was already kept.
    if (mode == kSaveToStore) {
        try {
            store.save();
        } catch (const SettingsError&) {
            if (!storeFailure) storeFailure = std::current_exception();
        }
    }
    // Runs for group 1 in every mode, even after a failure, so the captions follow what the text
    // boxes now hold; its own errors are dropped.
    if (selector == 1) {
        try {
            showLabelFileNames(owner);
        } catch (const std::exception&) {
        }
    }
    // Rethrown last, after the captions are updated, so the caller sees the group's first failure.
    if (storeFailure) std::rethrow_exception(storeFailure);
}

void GetSetParamsFile(const forms::Form& owner, uint8_t mode, const std::string& fileName) {
    // Store modes do nothing here; only write and read reach the file.
    if (mode != kWriteToFile && mode != kReadFromFile) return;
    // Writing creates a new file; reading opens an existing one.
    DefFile file = mode == kWriteToFile ? DefFile::create(fileName) : DefFile::open(fileName);
    if (mode == kReadFromFile) {
        // Nothing is taken from a file that is not a settings file.
        std::vector<std::string> sections;
        for (const auto& s : kSections) sections.emplace_back(s.section);
        // The check runs before the group loop, so a file it rejects changes no control.
        CheckDefFileShape(file, sections);
    }
    // An exception from a group leaves the loop, so later groups are not processed and commit is
    // not reached.
    for (uint8_t group = 1; group <= 12; ++group) GetSetCardParams(owner, group, mode, &file);
    // Reached only when no group threw.
    file.commit();
}

}  // namespace orvi
