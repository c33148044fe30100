// The control library's shared state: the values that the card and its forms
// set before an operation and that the operations read. One copy per process,
// kept here and nowhere else. Fields are added here as operations need them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "control/data/CardCallbacks.h"
#include "control/data/LabelDefinition.h"
#include "platform/automation/Automation.h"

namespace orvi {

// The program identifiers the control library itself creates objects of
// (the page window "InternetExplorer.Application").
automation::Registry PlatformClasses();

struct SharedState {
    // Settings-store application name: "Orvilab", or "Orvilab3" for settings set 3.
    std::string AppRegName = "Orvilab";
    // 0 Hebrew, 1 English; -1 is read as Hebrew.
    int16_t LangIndex = 0;
    // Price lists the item information pages leave out (start-up option), or empty.
    std::string ExcludePL;

    // Company database connection values.
    std::string ConnServer;
    std::string ConnUID;
    std::string ConnPWD;
    std::string ConnDataBase;

    // The highest price-list number of the company, set when the card's
    // price-list box is filled and read by the item import's price-list merge.
    int16_t MaxPriceListNum = 0;

    // Copy of the card's data folder made before a form is opened.
    std::string DBPath;

    // Words the HTML pages use for the language.
    std::string HtmlAlignWord = "right";
    std::string HtmlDirWord = "rtl";

    // Document import and packing parameters set by the card before an operation.
    std::string AddressSeparator = "\r\n";
    int16_t PackKeyKind = 0;
    // Packing sounds: 0 the alert sound (pack full), 1 the not-found sound.
    std::array<std::string, 2> SoundFiles;
    int16_t DocLinesOrder = 0;
    std::string DocLinesPRM;
    // The card's ChkPackSplit, for the document selection form; the document
    // chosen for packing: its reference text, its Number and its kind
    // (WizFileID; documents of different kinds share numbers and references).
    bool PackSplit = false;
    std::string MarkedDocRef;
    int32_t PackDocNumber = 0;
    std::optional<int32_t> MarkedDocKind;

    // Item selection handed to the label query.
    std::string ItemsFilter;
    std::string ItemsOrderField;
    std::string ItemsOrderDir;

    // The card while a selection form it opened is shown (not owned); the form
    // releases it when it unloads.
    CardCallbacks* MainCardRef = nullptr;
    // The document line whose serial numbers the serial form shows, set by the
    // document selection form.
    int32_t SerialWizFileID = 0;
    int32_t SerialHeadNumber = 0;
    int32_t SerialReference1 = 0;
    int16_t SerialLineNum = 0;
    std::string SerialItemKey;

    // The HTML label layout, loaded at start-up and saved by the card.
    LabelDefinition CurrentLabelDef;

    // Objects created by program identifier; tests register their doubles here.
    automation::Registry Classes = PlatformClasses();
};

SharedState& shared();

}  // namespace orvi
