// The options of the item import, read once from the card's controls by one
// table (ReadItemImportOptions) before any work starts: the card command's
// own choices and those the item reader needs. The operations take this
// struct and never reach a control.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "control/data/UfdLabelFields.h"
#include "platform/forms/Control.h"

namespace orvi {

// Where the items' IgnoreInDoc mark or filter comes from: a column of the
// company's items that may be empty.
enum class IgnoreByField : uint8_t {
    Off,
    Reading,    // an empty column marks the item IgnoreInDoc
    Filtering,  // only items whose column is not empty are read
};

// Where the number of label copies of an item comes from (cmbCopiesFrom).
enum class CopiesSource : int8_t { Fixed = 0, OnHand = 1 };

struct ItemImportOptions {
    // The card command's choices.
    bool cleanItems = false;      // ChkClean: empty tItems (and tAlterPrices) first
    bool cleanAlterKeys = false;  // ChkCleanAlterKeys: empty tAlterKeys; with cleanItems, a new database
    int16_t priceList = 0;        // cmbPriceField: the list of Price and Coin
    bool useForeignName = false;  // CmbItemNameType: ItemName from the foreign name
    std::string fromKey, toKey;   // txtFromItemKey, txtToItemKey: the item code range, empty = open
    int16_t copies = 1;           // txtCopies: copies per item from a fixed number
    CopiesSource copiesSource = CopiesSource::Fixed;
    bool importAlterKeys = false;    // ChkImportAlterKeys
    bool importAlterPrices = false;  // ChkImportAlterPrices
    bool readPriceLists = false;     // chkReadPriceList
    bool importTrees = false;        // chkImportTrees
    int16_t barcodeFrom = 0;         // cmbBarcodeFrom: list index
    std::string barcodePrm;          // txtBarCodePrm
    int16_t maxPriceListNum = 0;     // the company's highest price list (0: not known)

    // The item reader's.
    bool readVersion = false;          // cmbSBOVer beyond the first: SWW into Local
    std::optional<int> propertyGroup;  // QryGroup n as the ignore mark (1 to 64)
    bool propertyByFlag = false;       // mark when the property is "Y" (else when "N")
    IgnoreByField ignoreByField = IgnoreByField::Off;
    std::string ignoreField = "CodeBars";   // CodeBars or SuppCatNum
    bool unitFromSales = false;             // SalUnitMsr instead of BuyUnitMsr
    bool readSupplier = false;              // SuppCode and SuppName
    std::optional<int16_t> price2, price3;  // lists of Price2/Coin2 and Price3/Coin3
    bool readFrozen = false;                // frozen items are read too
    bool readPackUnits = true;              // both roads read the pack units
    std::vector<UfdLabelField> userFields;  // the label fields' item user fields (PRM01 to PRM12)
};

// The column a list index of the ignore-field and barcode-source lists names:
// -1 or 0 "CodeBars", 1 "SuppCatNum", any other "".
std::string BarcodeSourceField(int index);

// Reads the options from the card's controls. A value an option cannot take
// (copies that are not a 16-bit number, no price list chosen, a property
// number outside 1 to 64) raises OptionsError naming the control. The user
// fields are not read here: the caller collects them (they depend on the
// label fields, not on the import tab).
ItemImportOptions ReadItemImportOptions(const forms::Form& card);

// Checks what goes into the company query from the options: the property
// number, the ignore column, every user field (a column name or a
// sub-select, and a caption PRM01 to PRM12). Raises OptionsError.
void CheckItemImportOptions(const ItemImportOptions& options);

}  // namespace orvi
