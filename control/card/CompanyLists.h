// Lists the card fills from the company database (price lists, item groups)
// and the start-up connection.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "control/card/frmLogon.h"
#include "platform/forms/Control.h"

namespace orvi {

class MainCard;

// Start-up's company steps: loads the connection values; unless the database
// name is still the default, tests the connection silently; on failure shows
// the card's logon form modeless (created when absent), on success fills
// cmbPriceField (copied into cmbPriceField2 and cmbPriceField3), cmbItmQGrp
// and cmbCopyByItmGrp. Every error is passed over.
void InitCardCompany(MainCard& card);

// The card's connect command: shows the card's one logon form modally. When
// the form is already on screen (opened modeless at start-up) it is brought
// to the front instead: never a second form.
void CmdConnect_Click(MainCard& card);

// Fills the combo box with the company's price lists in number order, each
// with its number as item data; lists without a name are left out but still
// count for MaxPriceListNum. With no rows, or on any error, the box keeps what
// it has (what was added before an error stays).
void FillCmbPriceList(forms::Control combo);

// The same for the company's item groups (item properties), without a global.
void FillCmbItemGroup(forms::Control combo);

// The drop-down list of the price-list column of the account definitions
// grid: "|#n;n - name" for every price list. With no rows, or on any error,
// the list is left as it was. True when it was set.
bool FillGridPriceListCombo(std::string& colComboList);

// The price lists an information page is not to show, from the start-up
// option ExcludePL: "" shows all, "All" none, "Only:1,3" only those, "2,5"
// all but those. The lists must be whole numbers separated by commas (blanks
// allowed); anything else is refused (valid false) rather than put into SQL.
struct PriceListExclusion {
    enum class Kind { None, All, Only, AllBut } kind = Kind::None;
    std::vector<int> lists;
    bool valid = true;
};
PriceListExclusion ParseExcludePL(std::string_view text);

// The condition, beginning with " AND ", that applies the exclusion to a
// price-list number column; empty when nothing is excluded. An invalid option
// shows every list, as an empty one does.
std::string PriceListFilter(const PriceListExclusion& exclusion, std::string_view column);

}  // namespace orvi
