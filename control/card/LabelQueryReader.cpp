#include "control/card/LabelQueryReader.h"

#include "control/data/DocFilters.h"
#include "control/data/Names.h"
#include "control/data/Shared.h"

namespace orvi {

namespace {

bool ticked(const forms::Form& card, const char* name, int index = -1) {
    const forms::Control box = index < 0 ? card.control(name) : card.control(name, index);
    return box.property("Value").toInteger() == 1;
}

}  // namespace

LabelQueryInputs ReadLabelQueryInputs(const forms::Form& card, LabelQueryType type, uint8_t orderDir) {
    LabelQueryInputs in;
    in.type = type;
    in.orderDir = orderDir;
    in.useAccountKey = ticked(card, "ChkUseAccountKey");
    in.accountKey = card.control("txtAccountKey").text();
    in.companyName = card.control("txtCompanyName").text();
    for (int i = 0; i < kLabelFieldCount; ++i) {
        const auto at = static_cast<size_t>(i);
        if (card.has("ChkFldSend", i)) in.ticked[at] = ticked(card, "ChkFldSend", i);
        if (card.has("txtFldExpr", i)) in.expressions[at] = card.control("txtFldExpr", i).text();
    }
    if (type == LabelQueryType::Items) {
        in.itemsFilter =
            BuildItemsFilter({card.control("txtFromItem").text(), card.control("txtToItem").text(),
                              ticked(card, "chkIgnInSelect"), card.control("txtLikeItemKey").text(),
                              card.control("txtLikeItemName").text(), card.control("txtItmCardCode").text(),
                              card.control("txtLikeBarCode").text()});
    }
    in.useLineSerials = ticked(card, "chkUseLineSerials");
    in.packSplit = ticked(card, "ChkPackSplit");
    in.itemsOrderField = shared().ItemsOrderField;
    in.itemsOrderDir = shared().ItemsOrderDir;
    in.linesOrderBy = GetDocLinesOrderBy();
    return in;
}

}  // namespace orvi
