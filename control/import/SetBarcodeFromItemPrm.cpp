#include "control/import/SetBarcodeFromItemPrm.h"

#include <cmath>
#include <cstdio>

#include "platform/jet/Database.h"
#include "platform/variant/Variant.h"

namespace orvi {

void SetBarcodeFromItemPrm(const std::filesystem::path& itemsDbPath, int16_t listIndex,
                           const std::string& prm) {
    if (listIndex != 1) return;
    double number = 0;
    if (!parseVbNumber(prm, number)) return;
    number = roundHalfEven(number);
    // Only the twelve parameter columns exist: any other number names none.
    if (number < 1 || number > 12) return;
    char column[8];
    std::snprintf(column, sizeof column, "PRM%02d", static_cast<int>(number));
    const std::string c = column;
    jet::Database db = jet::Database::Open(itemsDbPath);
    db.Execute("UPDATE tItems SET BarCode = P." + c +
                   " FROM tItemPrms P WHERE P.ItemKey = tItems.ItemKey AND P." + c + " IS NOT NULL",
               jet::dbFailOnError);
    db.Close();
}

}  // namespace orvi
