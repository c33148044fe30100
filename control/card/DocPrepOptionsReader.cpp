/*
 * Turns the card's controls into the options of a document preparation. It checks the two dates
 * first, so a bad date ends the command before any option is read. ReadCardDate accepts a text
 * only when StrToDate reads it and its d/m/y parts name a real day.
 */
#include "control/card/DocPrepOptionsReader.h"

#include <cstdio>

#include "control/card/CardChoices.h"
#include "control/data/Convert.h"
#include "control/data/OperationError.h"
#include "control/data/Shared.h"

namespace orvi {

namespace {

int listIndex(const forms::Form& card, const char* name) {
    return card.control(name).listIndex();
}

}  // namespace

double ReadCardDate(const forms::Form& card, const char* field) {
    const std::string text = card.control(field).text();
    const auto refuse = [&] {
        return OptionsError(field, field + std::string(": \"") + text + "\" is not a date");
    };
    double serial = 0;
    try {
        serial = StrToDate(text);
    } catch (const std::exception&) {
        throw refuse();
    }
    // The day and month must exist as typed: no rolling over into the next month.
    int day = 0, month = 0, year = 0;
    if (std::sscanf(text.c_str(), "%d/%d/%d", &day, &month, &year) != 3) throw refuse();
    // The year is widened only for the day check; for example, 79 becomes 2079 and 80 becomes
    // 1980. The serial returned is still StrToDate's.
    if (year < 80)
        year += 2000;
    else if (year < 100)
        year += 1900;
    // For example, 31/04/24 is refused because April has 30 days, and 29/02/23 is refused because
    // 2023 is not a leap year.
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month)) throw refuse();
    return serial;
}

DocPrepOptions ReadDocPrepOptions(const forms::Form& card, bool keepScanPosition) {
    ReadCardDate(card, "txtFromDate");
    ReadCardDate(card, "txtToDate");
    DocPrepOptions o;
    o.folder = card.control("txtDBPath").text();
    o.useDeliveryLog = Ticked(card, "chkUseDeliverLog");
    o.readDocItems = Ticked(card, "chkReadDocItems");
    // Index 0 puts each address part on its own line. Any other index, including no choice, joins
    // the parts with a comma.
    o.addressSeparator = listIndex(card, "cmbAddressSeperator") == 0 ? "\r\n" : ", ";
    o.keepScanPosition = keepScanPosition;
    o.toDocNumGiven = !card.control("txtToDocNum").text().empty();
    o.copies.copiesAt = listIndex(card, "cmbCopiesAt");
    o.copies.onlyLine0 = Ticked(card, "chkOnlyLine0");
    o.copies.source = listIndex(card, "cmbLine0From");
    o.copies.typedNumber = TypedCopiesNumber(card.control("txtLine0Copies").text());
    // Items are left out only when the box is ticked and both lists have a choice.
    o.leaveOutItemsNotForDocs = Ticked(card, "chkItmQGrp") && listIndex(card, "cmbItmQGrp") >= 0 &&
                                listIndex(card, "cmbItmQGrpBy") >= 0;
    o.spreadTrees = Ticked(card, "chkDocSpreadTree");
    o.markTreeFathers = Ticked(card, "chkMarkSTree");
    o.docLinesOrder = shared().DocLinesOrder;
    o.docLinesPrm = shared().DocLinesPRM;
    o.quantityAsCopies = Ticked(card, "chkQtyAsCopies");
    return o;
}

}  // namespace orvi
