/*
 * Fills CardPrice on the temporary lines with one UPDATE. It joins each line's header, matched by
 * HeadNumber and WizFileID, through its account to a price list, and matches the line's ItemKey.
 */
#include "control/import/SetDocLinesCardPrice.h"

#include "platform/jet/Database.h"

namespace orvi {

void SetDocLinesCardPrice(jet::Database& tempDb) {
    tempDb.Execute(
        "UPDATE tTempDocLines SET CardPrice = tPriceList.Price FROM tTempDocHeaders INNER JOIN tAccountDef "
        "ON "
        "tTempDocHeaders.AccountKey = tAccountDef.AccountKey INNER JOIN tPriceList ON tAccountDef.PriceList "
        "= "
        "tPriceList.PriceList WHERE tTempDocHeaders.Number = tTempDocLines.HeadNumber AND "
        "tTempDocHeaders.WizFileID = tTempDocLines.WizFileID AND tTempDocLines.ItemKey = tPriceList.ItemKey",
        jet::dbFailOnError);
}

}  // namespace orvi
