// Lists the card fills from the company database (price lists, item groups)
// and the start-up connection.
#pragma once

#include <string>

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

}  // namespace orvi
