/*
 * Gathers the label query's inputs from the card's controls and the shared values.
 * ReadLabelQueryInputs reads every label field slot by index, the account and company boxes, and
 * the serial and pack ticks; the item filter is read only for the items query. ReadItemsFilter and
 * LabelQueryOrder are also used on their own by the item and label commands.
 */
#include "control/card/LabelQueryReader.h"

#include "control/card/CardChoices.h"
#include "control/data/DocFilters.h"
#include "control/data/Names.h"
#include "control/data/Shared.h"

namespace orvi {

LabelQueryInputs ReadLabelQueryInputs(const forms::Form& card, LabelQueryType type, uint8_t orderDir) {
    LabelQueryInputs in;
    in.type = type;
    in.orderDir = orderDir;
    in.useAccountKey = Ticked(card, "ChkUseAccountKey");
    in.accountKey = card.control("txtAccountKey").text();
    in.companyName = card.control("txtCompanyName").text();
    for (int i = 0; i < kLabelFieldCount; ++i) {
        const auto at = static_cast<size_t>(i);
        // A slot without its control keeps the default values in ticked and expressions, so the
        // arrays always hold kLabelFieldCount entries.
        if (card.has("ChkFldSend", i)) in.ticked[at] = Ticked(card, "ChkFldSend", i);
        if (card.has("txtFldExpr", i)) in.expressions[at] = card.control("txtFldExpr", i).text();
    }
    // Other query types leave itemsFilter at its default.
    if (type == LabelQueryType::Items) in.itemsFilter = ReadItemsFilter(card);
    in.useLineSerials = Ticked(card, "chkUseLineSerials");
    in.packSplit = Ticked(card, "ChkPackSplit");
    in.itemsOrderField = shared().ItemsOrderField;
    in.itemsOrderDir = shared().ItemsOrderDir;
    in.linesOrderBy = GetDocLinesOrderBy();
    return in;
}

std::string ReadItemsFilter(const forms::Form& card) {
    ItemsFilterFields f;
    f.FromItem = card.control("txtFromItem").text();
    f.ToItem = card.control("txtToItem").text();
    f.IgnInSelect = Ticked(card, "chkIgnInSelect");
    f.LikeItemKey = card.control("txtLikeItemKey").text();
    f.LikeItemName = card.control("txtLikeItemName").text();
    f.ItmCardCode = card.control("txtItmCardCode").text();
    f.LikeBarCode = card.control("txtLikeBarCode").text();
    return BuildItemsFilter(f);
}

uint8_t LabelQueryOrder(const forms::Form& card) {
    // Example: OptPrinter 1 chosen gives 2; OptPrinter 0, or nothing chosen, gives 1.
    return Chosen(card, "OptPrinter", 1) ? 2 : 1;
}

}  // namespace orvi
