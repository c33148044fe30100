/*
 * Sets tItems.BarCode from one column of tItemPrms, matched by ItemKey. The column name comes from
 * PrmFieldOfText(prm), and only list position 1 with a non-empty column name opens the database.
 */
#include "control/import/SetBarcodeFromItemPrm.h"

#include "control/data/ItemsTableDefs.h"
#include "platform/jet/Database.h"

namespace orvi {

void SetBarcodeFromItemPrm(const std::filesystem::path& itemsDbPath, int16_t listIndex,
                           const std::string& prm) {
    if (listIndex != 1) return;
    const std::string c = PrmFieldOfText(prm);
    if (c.empty()) return;
    jet::Database db = jet::Database::Open(itemsDbPath);
    db.Execute("UPDATE tItems SET BarCode = P." + c +
                   " FROM tItemPrms P WHERE P.ItemKey = tItems.ItemKey AND P." + c + " IS NOT NULL",
               jet::dbFailOnError);
    db.Close();
}

}  // namespace orvi
