/*
 * Reads a label program run's options from the card and runs them through PrintLabelsByOLE as an
 * operation of the card. The text settings are read through a table of member pointers; the ticked
 * label fields and the query inputs follow. The card's service wraps the card-side function so
 * that other commands can start a run.
 */
#include "control/card/LabelProgramCommands.h"

#include "control/card/CardChoices.h"
#include "control/card/CardCommands.h"
#include "control/card/LabelQueryReader.h"
#include "control/card/MainCard.h"
#include "control/card/SoundAndWait.h"
#include "control/data/LangText.h"
#include "control/data/Shared.h"

namespace orvi {

namespace {

using O = LabelProgramRunOptions;

// The start-of-run settings typed into text boxes, as typed.
struct TextSetting {
    const char* control;
    // Points at the string member of the options that receives the control's text.
    std::string O::*member;
    bool O::*askedFor;  // read only when this flag is set; null: always
};
// One row per text box. Example: with lineLabel false, txtLabelNameLine is not read and
// lineLabelFile keeps the value it already had.
constexpr TextSetting kTexts[] = {
    {"txtPrintDelay", &O::printDelay, nullptr},
    {"txtMaxChars", &O::maxChars, nullptr},
    {"txtPriceFormat", &O::priceFormat, nullptr},
    {"txtLabelNameHead", &O::headLabelFile, &O::headLabel},
    {"txtLabelNameLine", &O::lineLabelFile, &O::lineLabel},
};

}  // namespace

LabelProgramRunOptions ReadLabelProgramOptions(const forms::Form& card, const PrintLabelsByOLEArgs& args) {
    O o;
    // The args fill the base part first; the flags tested in the loop below come from them, so
    // this assignment must come before it.
    static_cast<LabelProgramRunArgs&>(o) = args;
    // A row is read when it has no flag or when its flag in o is set.
    for (const TextSetting& t : kTexts)
        if (!t.askedFor || o.*t.askedFor) o.*t.member = card.control(t.control).text();
    // Printer option 0 is the A4 sheet; option 1, the thermal printer, gives
    // the query's sort (LabelQueryOrder below).
    o.a4 = Chosen(card, "OptPrinter", 0);
    for (int i : card.indexes("ChkFldSend")) {
        if (!Ticked(card, "ChkFldSend", i)) continue;
        const forms::Control name = card.control("LblFldName", i);
        o.fields.push_back({card.control("LblFldDesc", i).tag(), name.caption(), name.tag()});
    }
    o.query = ReadLabelQueryInputs(card, args.queryType, LabelQueryOrder(card));
    return o;
}

bool PrintLabelsByOLE(MainCard& card, const PrintLabelsByOLEArgs& args) {
    bool printed = false;
    RunOperation(card, LangText(1), [&](Progress& progress) {
        progress.Reset();
        const LabelProgramRunOptions options = ReadLabelProgramOptions(card.Controls(), args);
        // WaitSeconds is passed as the run's way to wait for a number of seconds.
        const LabelProgramRunServices services{shared().Classes, progress, [](int16_t s) { WaitSeconds(s); }};
        // printed stays false when the operation throws before this call returns.
        printed = orvi::PrintLabelsByOLE(options, services);
    });
    return printed;
}

void ConnectLabelProgramCommands(MainCard& card) {
    // The service drops the true or false answer.
    card.Services().PrintLabelsByOLE = [](MainCard& c, const PrintLabelsByOLEArgs& a) {
        PrintLabelsByOLE(c, a);
    };
}

}  // namespace orvi
