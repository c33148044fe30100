/*
 * Turns the item import card's controls into an ItemImportOptions in two passes. First, the kRows
 * table reads each named control into a CardValues field, according to its Read kind. Then
 * ReadItemImportOptions derives the options from those raw values, resolving chosen list rows to
 * their item data. Every read runs inside fromControl, so a failure surfaces as an OptionsError
 * naming that control. CheckItemImportOptions runs last, on the values that reach the company
 * query.
 */
#include "control/import/ItemImportOptions.h"

#include <cctype>
#include <exception>
#include <variant>

#include "control/data/OperationError.h"
#include "control/data/Shared.h"

namespace orvi {

namespace {

// What the card's controls hold, as the table reads them; the options are
// derived from it in one place below.
struct CardValues {
    bool clean = false, cleanAlterKeys = false, alterKeys = false, alterPrices = false, priceLists = false,
         trees = false, itmQGrp = false, ignoreItm = false, readSupp = false, readPrice2 = false,
         readPrice3 = false;
    // -1 is what a ListIndex read gives for no chosen row.
    int frozenValue = 0, itemNameType = -1, copiesFrom = -1, barcodeFrom = -1, sboVer = -1, itmQGrpIndex = -1,
        itmQGrpByIndex = -1, ignoreItmIndex = -1, ignTypeIndex = -1, unitFromIndex = -1, priceFieldIndex = -1,
        priceField2Index = -1, priceField3Index = -1;
    std::string fromKey, toKey, copies, barcodePrm;
};

// What a row reads of its control.
enum class Read : uint8_t {
    Ticked,     // Value is 1
    Value,      // Value as it is
    ListIndex,  // the chosen row, -1 for none
    Text,
};

struct Row {
    const char* control;
    Read read;
    // The member pointer's alternative must match the read: Ticked needs a bool member, Value and
    // ListIndex an int member, and Text a string member. Otherwise std::get throws, and
    // fromControl reports that against the control.
    std::variant<bool CardValues::*, int CardValues::*, std::string CardValues::*> into;
};

// Every control the item import reads, in the order the card's tab shows them.
const Row kRows[] = {
    {"ChkClean", Read::Ticked, &CardValues::clean},
    {"ChkCleanAlterKeys", Read::Ticked, &CardValues::cleanAlterKeys},
    {"cmbPriceField", Read::ListIndex, &CardValues::priceFieldIndex},
    {"CmbItemNameType", Read::ListIndex, &CardValues::itemNameType},
    {"txtFromItemKey", Read::Text, &CardValues::fromKey},
    {"txtToItemKey", Read::Text, &CardValues::toKey},
    {"txtCopies", Read::Text, &CardValues::copies},
    {"cmbCopiesFrom", Read::ListIndex, &CardValues::copiesFrom},
    {"ChkImportAlterKeys", Read::Ticked, &CardValues::alterKeys},
    {"ChkImportAlterPrices", Read::Ticked, &CardValues::alterPrices},
    {"chkReadPriceList", Read::Ticked, &CardValues::priceLists},
    {"chkImportTrees", Read::Ticked, &CardValues::trees},
    {"cmbBarcodeFrom", Read::ListIndex, &CardValues::barcodeFrom},
    {"txtBarCodePrm", Read::Text, &CardValues::barcodePrm},
    {"cmbSBOVer", Read::ListIndex, &CardValues::sboVer},
    {"chkItmQGrp", Read::Ticked, &CardValues::itmQGrp},
    {"cmbItmQGrp", Read::ListIndex, &CardValues::itmQGrpIndex},
    {"cmbItmQGrpBy", Read::ListIndex, &CardValues::itmQGrpByIndex},
    {"chkIgnoreItm", Read::Ticked, &CardValues::ignoreItm},
    {"cmbIgnoreItm", Read::ListIndex, &CardValues::ignoreItmIndex},
    {"cmbIgnTypeItm", Read::ListIndex, &CardValues::ignTypeIndex},
    {"cmbUnitFrom", Read::ListIndex, &CardValues::unitFromIndex},
    {"chkReadItmSupp", Read::Ticked, &CardValues::readSupp},
    {"ChkReadPrice2", Read::Ticked, &CardValues::readPrice2},
    {"cmbPriceField2", Read::ListIndex, &CardValues::priceField2Index},
    {"chkReadPrice3", Read::Ticked, &CardValues::readPrice3},
    {"cmbPriceField3", Read::ListIndex, &CardValues::priceField3Index},
    {"chkReadFrozen", Read::Value, &CardValues::frozenValue},
};

// Runs a read of a named control; a failure names the control.
template <class F>
auto fromControl(const char* control, F&& read) {
    try {
        return read();
    } catch (const OptionsError&) {
        throw;
    } catch (const std::exception& e) {
        throw OptionsError(control, e.what());
    }
}

int16_t selectedItemData(const forms::Form& card, const char* name, int index) {
    return fromControl(name, [&] {
        if (index < 0) throw OptionsError(name, std::string(name) + ": no entry is chosen.");
        const int32_t data = card.control(name).itemData(index);
        // The item data must fit int16_t: 40000 raises an overflow error, while 5 becomes 5.
        if (data < -32768 || data > 32767) throw OptionsError(name, std::string(name) + ": overflow.");
        return static_cast<int16_t>(data);
    });
}

// A letter or underscore, followed only by letters, digits or underscores: "U_Color" passes, while
// "1abc", "a-b" and "" fail.
bool isIdentifier(const std::string& s) {
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
}

}  // namespace

// -1 (no row chosen) falls back to CodeBars, like row 0. Any other index gives "", which
// CheckItemImportOptions rejects when the ignore mark is on.
std::string BarcodeSourceField(int index) {
    switch (index) {
        case -1:
        case 0:
            return "CodeBars";
        case 1:
            return "SuppCatNum";
        default:
            return "";
    }
}

ItemImportOptions ReadItemImportOptions(const forms::Form& card) {
    CardValues v;
    for (const Row& row : kRows) {
        fromControl(row.control, [&] {
            const forms::Control c = card.control(row.control);
            switch (row.read) {
                case Read::Ticked:
                    v.*std::get<bool CardValues::*>(row.into) = c.property("Value").toInteger() == 1;
                    break;
                case Read::Value:
                    v.*std::get<int CardValues::*>(row.into) = c.property("Value").toInteger();
                    break;
                case Read::ListIndex:
                    v.*std::get<int CardValues::*>(row.into) = c.listIndex();
                    break;
                case Read::Text:
                    v.*std::get<std::string CardValues::*>(row.into) = c.text();
                    break;
            }
            // The value is discarded; a value is returned only because fromControl returns what
            // read gives.
            return 0;
        });
    }

    ItemImportOptions o;
    o.cleanItems = v.clean;
    o.cleanAlterKeys = v.cleanAlterKeys;
    // A price list is required: with no row chosen, this raises "cmbPriceField: no entry is
    // chosen."
    o.priceList = selectedItemData(card, "cmbPriceField", v.priceFieldIndex);
    o.useForeignName = v.itemNameType == 1;
    o.fromKey = v.fromKey;
    o.toKey = v.toKey;
    o.copies = fromControl("txtCopies", [&] { return Variant(v.copies).toInteger(); });
    o.copiesSource = v.copiesFrom == 1 ? CopiesSource::OnHand : CopiesSource::Fixed;
    o.importAlterKeys = v.alterKeys;
    o.importAlterPrices = v.alterPrices;
    o.readPriceLists = v.priceLists;
    o.importTrees = v.trees;
    o.barcodeFrom = static_cast<int16_t>(v.barcodeFrom);
    o.barcodePrm = v.barcodePrm;
    o.maxPriceListNum = shared().MaxPriceListNum;  // found when the price lists were filled

    // 0 (the first row) or -1 (none) leaves readVersion off.
    o.readVersion = v.sboVer > 0;
    // Set only when the box is ticked and both lists have a row; otherwise propertyGroup stays
    // empty and propertyByFlag stays false.
    if (v.itmQGrp && v.itmQGrpIndex >= 0 && v.itmQGrpByIndex >= 0) {
        o.propertyGroup = selectedItemData(card, "cmbItmQGrp", v.itmQGrpIndex);
        o.propertyByFlag = v.itmQGrpByIndex == 1;
    }
    // ignTypeIndex 1 reads the mark and 0 filters. Any other index, an unticked box or no chosen
    // column leaves the mark Off.
    if (v.ignoreItm && v.ignoreItmIndex > -1) {
        if (v.ignTypeIndex == 1) o.ignoreByField = IgnoreByField::Reading;
        if (v.ignTypeIndex == 0) o.ignoreByField = IgnoreByField::Filtering;
    }
    // Computed even when the mark is Off. With index 2 it is "", and CheckItemImportOptions fails
    // only if the mark is on.
    o.ignoreField = BarcodeSourceField(v.ignoreItmIndex);
    o.unitFromSales = v.unitFromIndex == 1;
    o.readSupplier = v.readSupp;
    // Each extra price is read only when its box is ticked and a list row is chosen; otherwise the
    // optional stays empty.
    if (v.readPrice2 && v.priceField2Index >= 0)
        o.price2 = selectedItemData(card, "cmbPriceField2", v.priceField2Index);
    if (v.readPrice3 && v.priceField3Index >= 0)
        o.price3 = selectedItemData(card, "cmbPriceField3", v.priceField3Index);
    o.readFrozen = v.frozenValue != 0;
    // userFields is still empty at this point, so the user-field loop checks nothing on this call.
    CheckItemImportOptions(o);
    return o;
}

void CheckItemImportOptions(const ItemImportOptions& o) {
    // Example: property 65 raises "Item property 65 does not exist (1 to 64)." against cmbItmQGrp.
    if (o.propertyGroup && (*o.propertyGroup < 1 || *o.propertyGroup > 64))
        throw OptionsError(
            "cmbItmQGrp", "Item property " + std::to_string(*o.propertyGroup) + " does not exist (1 to 64).");
    if (o.ignoreByField != IgnoreByField::Off && o.ignoreField.empty())
        throw OptionsError("cmbIgnoreItm", "No column is chosen for the ignore mark.");
    for (const UfdLabelField& f : o.userFields) {
        // An expression starting with '(' is taken as a sub-select and not checked further.
        // Anything else must be a plain identifier, so "U_Size" passes and "U Size" fails.
        const bool subSelect = !f.Expression.empty() && f.Expression.front() == '(';
        if (!subSelect && !isIdentifier(f.Expression))
            throw OptionsError("txtFldExpr", "'" + f.Expression + "' is not a column of the items.");
        // The caption must be exactly five characters: PRM or prm followed by two digits from 01
        // to 12. PRM07 and prm12 pass, while Prm07, PRM00, PRM13 and PRM7 fail. The digit checks
        // come first, so stoi is only reached on digits.
        const bool prm = f.Caption.size() == 5 &&
                         (f.Caption.rfind("PRM", 0) == 0 || f.Caption.rfind("prm", 0) == 0) &&
                         std::isdigit(static_cast<unsigned char>(f.Caption[3])) &&
                         std::isdigit(static_cast<unsigned char>(f.Caption[4])) &&
                         std::stoi(f.Caption.substr(3)) >= 1 && std::stoi(f.Caption.substr(3)) <= 12;
        if (!prm)
            throw OptionsError("LblFldName",
                               "'" + f.Caption + "' is not an item parameter field (PRM01 to PRM12).");
    }
}

}  // namespace orvi
