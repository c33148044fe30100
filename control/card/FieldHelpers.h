// Small conveniences on the card's range fields: a click on the label beside
// a "to" field copies the "from" value into it, the arrow labels step a
// document number, cmdToday writes today's date, the first document number
// is mirrored into the last, and a tab change clears the status line.
#pragma once

#include <QDate>
#include <string>

namespace orvi {

class MainCard;

// The text one step up or down from a numeric text ("1234" + 1 = "1235",
// "0" - 1 = "-1"); a text that is no number is returned as it is.
std::string StepNumberText(const std::string& text, int step);

void cmdToday_Click(MainCard& card, const QDate& today);
void txtFromDocNum_Change(MainCard& card);
// After the user switched tabs.
void MainTab_Click(MainCard& card);

// Wires the handlers above to the card's controls.
void ConnectFieldHelpers(MainCard& card);

}  // namespace orvi
