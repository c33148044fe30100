#include "control/card/FieldHelpers.h"

#include "control/card/CardChoices.h"
#include "control/card/CardCommands.h"
#include "control/card/MainCard.h"
#include "control/card/SkipOnError.h"
#include "platform/forms/Events.h"
#include "platform/variant/Variant.h"

namespace orvi {

namespace {

void copyText(MainCard& card, const char* to, const char* from) {
    const forms::Form f = card.Controls();
    f.control(to).setText(f.control(from).text());
}

// False, changing nothing, when the field holds no number.
bool stepField(MainCard& card, const char* name, int step) {
    forms::Control field = card.Controls().control(name);
    if (!Variant(field.text()).looksNumeric()) return false;
    field.setText(StepNumberText(field.text(), step));
    return true;
}

// The labels beside a "to" field: a click copies the "from" field into it.
struct CopyLabel {
    const char* label;
    const char* to;
    const char* from;
};
constexpr CopyLabel kCopyLabels[] = {
    {"LblToDate", "txtToDate", "txtFromDate"},     {"LblToRef", "txtToDocNum", "txtFromDocNum"},
    {"LblToKey", "txtToItem", "txtFromItem"},      {"Label63", "txtPToDate", "txtPFromDate"},
    {"Label61", "txtPToDocNum", "txtPFromDocNum"},
};

// The arrow labels: a click steps a document number; a stepped first number
// is copied into the last. A failing step is skipped.
struct StepLabel {
    const char* label;
    const char* field;
    int step;
    const char* copyTo;  // null: none
};
constexpr StepLabel kStepLabels[] = {
    {"lblDNumDown", "txtFromDocNum", -1, "txtToDocNum"},
    {"lblDNumUp", "txtFromDocNum", 1, "txtToDocNum"},
    {"lblToNumDown", "txtToDocNum", -1, nullptr},
    {"lblToNumUp", "txtToDocNum", 1, nullptr},
};

void clickStepLabel(MainCard& card, const StepLabel& l) {
    bool stepped = false;
    SkipOnError([&] { stepped = stepField(card, l.field, l.step); });
    if (stepped && l.copyTo) SkipOnError([&] { copyText(card, l.copyTo, l.field); });
}

}  // namespace

std::string StepNumberText(const std::string& text, int step) {
    const Variant value(text);
    if (!value.looksNumeric()) return text;
    return Variant(value.toDouble() + step).toString();
}

void cmdToday_Click(MainCard& card, const QDate& today) {
    // Always "/": the document import reads the dates back by that separator,
    // whatever the locale writes between day, month and year.
    card.Controls().control("txtFromDate").setText(today.toString("dd/MM/yyyy").toStdString());
    copyText(card, "txtToDate", "txtFromDate");
}

void txtFromDocNum_Change(MainCard& card) {
    copyText(card, "txtToDocNum", "txtFromDocNum");
}

void MainTab_Click(MainCard& card) {
    const forms::Form f = card.Controls();
    SkipOnError([&] { f.control("ProgressFill").setProperty("Width", Variant(0)); });
    SkipOnError([&] { f.control("Message1").setCaption(""); });
    int tab = -1;
    SkipOnError([&] { tab = f.control("MainTab").property("Tab").toInteger(); });
    if (tab != 1) return;
    // Disabled rather than hidden: the button keeps its place on the tab.
    SkipOnError([&] {
        f.control("cmdDLog").setProperty("Enabled", Variant(Ticked(f, "chkUseDeliverLog")));
    });
    SkipOnError([&] { f.control("lblLabelName", 0).setCaption(f.control("txtDocLabel").text()); });
    SkipOnError([&] { f.control("lblLabelName", 1).setCaption(f.control("txtLabelName").text()); });
}

void ConnectFieldHelpers(MainCard& card) {
    MainCard* c = &card;
    OnClick(card, "cmdToday", -1, [c] { cmdToday_Click(*c, QDate::currentDate()); });
    for (const CopyLabel& l : kCopyLabels)
        OnClick(card, l.label, -1, [c, &l] { copyText(*c, l.to, l.from); });
    for (const StepLabel& l : kStepLabels) OnClick(card, l.label, -1, [c, &l] { clickStepLabel(*c, l); });
    // Also on changes made by code: the commands that fill the first number
    // rely on the last one following it.
    forms::OnChange(c, "txtFromDocNum", -1, [c] { txtFromDocNum_Change(*c); });
    forms::OnTabChange(c, "MainTab", [c] { MainTab_Click(*c); });
}

}  // namespace orvi
