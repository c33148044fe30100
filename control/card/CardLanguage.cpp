// The card's English set-up: the Hebrew right-to-left design turned around
// tab by tab, captions from tags, and the combo lists in English.
#include <optional>
#include <string>

#include "control/card/CardDesign.h"
#include "control/card/MainCard.h"
#include "platform/forms/RightToLeft.h"
#include "control/data/Shared.h"

namespace orvi {

namespace {

struct EnglishList {
    int tab;
    const char* combo;
    const char* items;
};

// Each English list keeps the order of the Hebrew design list, so a saved
// choice (a list index) means the same in both languages.
const EnglishList kEnglishLists[] = {
    {2, "CmbItemNameType", "Item name;Foreign name"},
    {2, "cmbItmQGrpBy", "Only;All but"},
    {2, "cmbIgnTypeItm", "Dont read;Dont select"},
    {2, "cmbIgnoreItm", "Barcode;Vendor code"},
    {2, "cmbUnitFrom", "Purchase unit;Sale unit"},
    {2, "cmbBarcodeFrom", "Barcode field;PRM No.:"},
    {2, "cmbCopiesFrom", "Constant:;Stock Balance"},
    {4, "cmbSBOVer", "5.9;6.2;6.5;2004;2005"},
    {4, "cmbLang", "Hebrew;English"},
    {6, "cmbAddressFrom",
     "Billing address in document;Shipping address in document;Billing address in card;Shipping address in "
     "card"},
    // All ten copies sources, as in the Hebrew list: with only the first
    // seven, a saved choice of 7 to 9 would load as no choice and be lost on
    // the next save.
    {6, "cmbLine0From",
     "Fixed number:;Stamp number. Empty:;Line 0 quantity;Purch. pack units;Sale pack units;Quantity plus:;"
     "Followup num. Empty:;Quantity times:;Quantity / sale pack units;Number of boxes"},
    {6, "cmbAddressSeperator", "New line;Comma"},
    {6, "cmbCopiesAt", "Line 0;All lines"},
    // The third source is the document column typed into txtBoxesFld.
    {6, "cmbBoxesFrom", "Stamp number;Followup number;Field:"},
    {6, "cmbLineOrder", "Line No.;Warehouse;Item Code;Field No.:"},
};

}  // namespace

void MainCard::SetCardLanguageTexts() {
    if (shared().LangIndex < 1) return;  // the design is Hebrew
    if (languageTextsSet_) return;
    languageTextsSet_ = true;
    const forms::Form card = Controls();
    card.self().setProperty("RightToLeft", Variant(false));

    const std::vector<forms::Control> controls = card.controls();
    forms::Control tab = card.control("MainTab");
    const int tabs = tab.property("Tabs").toInteger();
    for (int i = 0; i < tabs; ++i) {
        // Only the current tab's controls stand at non-negative positions.
        tab.setProperty("Tab", Variant(static_cast<int16_t>(i)));
        MirrorControls(controls, kCardMirrorWidth, tab);
        if (i != 5 && i != 7) SetCaptionsFromTags(controls, tab);

        for (const EnglishList& list : kEnglishLists)
            if (list.tab == i) FillComboFromList(card.control(list.combo), list.items);
        if (i == 5) {
            for (int j : card.indexes("ChkFldSend")) {
                const std::string english = card.control("ChkFldSend", j).tag();
                SetCaptionFromTag(card.control("LblFldDesc", j), english);
            }
            for (int j : card.indexes("Label14")) SetCaptionFromTag(card.control("Label14", j));
            SetCaptionFromTag(card.control("CmdSaveFields", 0));
        }
        if (i == 7) {
            SetCaptionFromTag(card.control("cmdUpgrade"));
            SetCaptionFromTag(card.control("CmdSaveFields", 1));
        }
    }
    SetCaptionFromTag(card.control("cmdStop"));
    card.control("Label30").setProperty("Visible", Variant(false));
    card.control("Label24").setProperty("Visible", Variant(false));
    card.control("lblVarnokName").setProperty("Visible", Variant(true));
    for (int i = 0; i < kCardTabs && i < tabs; ++i) tab.setTabCaption(i, kTabCaptionsEnglish[i]);
}

}  // namespace orvi
