#include "control/card/FieldHelpers.h"

#include "control/card/CardCommands.h"
#include "control/card/MainCard.h"
#include "platform/forms/Events.h"
#include "platform/variant/Variant.h"

namespace orvi {

namespace {

// The step handlers and the tab change skip a failing statement.
template <class F>
void skipOnError(F&& statement) noexcept {
    try {
        statement();
    } catch (...) {
    }
}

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

void LblToDate_Click(MainCard& card) {
    copyText(card, "txtToDate", "txtFromDate");
}
void LblToRef_Click(MainCard& card) {
    copyText(card, "txtToDocNum", "txtFromDocNum");
}
void LblToKey_Click(MainCard& card) {
    copyText(card, "txtToItem", "txtFromItem");
}
void Label63_Click(MainCard& card) {
    copyText(card, "txtPToDate", "txtPFromDate");
}
void Label61_Click(MainCard& card) {
    copyText(card, "txtPToDocNum", "txtPFromDocNum");
}

void lblDNumDown_Click(MainCard& card) {
    bool stepped = false;
    skipOnError([&] { stepped = stepField(card, "txtFromDocNum", -1); });
    if (stepped) skipOnError([&] { copyText(card, "txtToDocNum", "txtFromDocNum"); });
}
void lblDNumUp_Click(MainCard& card) {
    bool stepped = false;
    skipOnError([&] { stepped = stepField(card, "txtFromDocNum", 1); });
    if (stepped) skipOnError([&] { copyText(card, "txtToDocNum", "txtFromDocNum"); });
}
void lblToNumDown_Click(MainCard& card) {
    skipOnError([&] { stepField(card, "txtToDocNum", -1); });
}
void lblToNumUp_Click(MainCard& card) {
    skipOnError([&] { stepField(card, "txtToDocNum", 1); });
}

void txtFromDocNum_Change(MainCard& card) {
    copyText(card, "txtToDocNum", "txtFromDocNum");
}

void MainTab_Click(MainCard& card) {
    const forms::Form f = card.Controls();
    skipOnError([&] { f.control("ProgressFill").setProperty("Width", Variant(0)); });
    skipOnError([&] { f.control("Message1").setCaption(""); });
    int tab = -1;
    skipOnError([&] { tab = f.control("MainTab").property("Tab").toInteger(); });
    if (tab != 1) return;
    // Disabled rather than hidden: the button keeps its place on the tab.
    skipOnError([&] {
        const bool useLog = f.control("chkUseDeliverLog").property("Value").toInteger() == 1;
        f.control("cmdDLog").setProperty("Enabled", Variant(useLog));
    });
    skipOnError([&] { f.control("lblLabelName", 0).setCaption(f.control("txtDocLabel").text()); });
    skipOnError([&] { f.control("lblLabelName", 1).setCaption(f.control("txtLabelName").text()); });
}

void ConnectFieldHelpers(MainCard& card) {
    MainCard* c = &card;
    OnClick(card, "cmdToday", -1, [c] { cmdToday_Click(*c, QDate::currentDate()); });
    OnClick(card, "LblToDate", -1, [c] { LblToDate_Click(*c); });
    OnClick(card, "LblToRef", -1, [c] { LblToRef_Click(*c); });
    OnClick(card, "LblToKey", -1, [c] { LblToKey_Click(*c); });
    OnClick(card, "Label63", -1, [c] { Label63_Click(*c); });
    OnClick(card, "Label61", -1, [c] { Label61_Click(*c); });
    OnClick(card, "lblDNumDown", -1, [c] { lblDNumDown_Click(*c); });
    OnClick(card, "lblDNumUp", -1, [c] { lblDNumUp_Click(*c); });
    OnClick(card, "lblToNumDown", -1, [c] { lblToNumDown_Click(*c); });
    OnClick(card, "lblToNumUp", -1, [c] { lblToNumUp_Click(*c); });
    // Also on changes made by code: the commands that fill the first number
    // rely on the last one following it.
    forms::OnChange(c, "txtFromDocNum", -1, [c] { txtFromDocNum_Change(*c); });
    forms::OnTabChange(c, "MainTab", [c] { MainTab_Click(*c); });
}

}  // namespace orvi
