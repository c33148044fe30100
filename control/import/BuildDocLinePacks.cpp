/*
 * Rebuilds tDocLinePacks from the included lines of included temporary documents inside one batch
 * transaction. It clears the table, reads the lines in file and line order, and appends one row
 * per pack holding the line's RecID, a pack number from 1 and that pack's quantity.
 */
#include "control/import/BuildDocLinePacks.h"

#include <cstdlib>

#include "control/data/Convert.h"
#include "control/data/OperationError.h"
#include "platform/jet/Database.h"

namespace orvi {

namespace {

constexpr int32_t kMaxPacks = 32767;

}  // namespace

void BuildDocLinePacks(jet::Database& tempDb) {
    // All or nothing: a line that cannot be split leaves the packs as they
    // were, however many lines came before it (nothing is committed early).
    jet::BatchTransaction tx(tempDb);
    tempDb.Execute("DELETE FROM tDocLinePacks", jet::dbFailOnError);
    jet::Recordset lines = tempDb.OpenRecordset(
        "SELECT TL.RecID, TL.Quantity, TL.PackUN FROM tTempDocHeaders TH, tTempDocLines TL WHERE "
        "TL.WizFileID = "
        "TH.WizFileID AND TL.HeadNumber = TH.Number AND (TH.Include <> 0) AND (TL.Include <> 0) ORDER BY "
        "TL.WizFileID, TL.Number");
    jet::Recordset packs = tempDb.OpenRecordset("tDocLinePacks");
    const auto add = [&](const Variant& recId, int32_t packNum, double qty) {
        packs.AddNew();
        packs.SetField("LineRecID", recId);
        packs.SetField("PackNum", Variant(packNum));
        packs.SetField("PackQty", Variant(qty));
        packs.Update();
    };
    for (; !lines.Eof(); lines.MoveNext()) {
        const Variant recId = lines.Field("RecID");
        double packUN = NzDbl(lines.Field("PackUN"));
        const double quantity = NzDbl(lines.Field("Quantity"));
        // A zero pack unit makes the whole quantity one unit, so such a line yields a single pack.
        if (packUN == 0) packUN = quantity;
        const int32_t q = toInt32Checked(quantity);
        const int32_t un = toInt32Checked(packUN);
        // Lines whose quantity converts to zero or below get no packs.
        if (q <= 0) continue;
        // Pack units below one half hold the whole line in one pack.
        if (un == 0) {
            add(recId, 1, quantity);
            continue;
        }
        // Example: quantity 10 in packs of 4 gives q/un 2 and rest 2, so count becomes 3 and the
        // packs hold 4, 4 and 2.
        const int32_t rest = q % un;
        int64_t count = q / un;
        if (rest > 0) ++count;
        // The limit is checked before any pack of this line is added, so a refused line adds no
        // rows of its own.
        if (count > kMaxPacks) {
            throw OperationError({}, "A document line of quantity " + formatVbNumber(quantity) +
                                         " in packs of " + formatVbNumber(packUN) + " needs more than " +
                                         std::to_string(kMaxPacks) + " packs.");
        }
        // Only the last pack takes the remainder, and only when the division left one; every other
        // pack holds packUN as read, not rounded.
        for (int32_t n = 1; n <= count; ++n) add(recId, n, (n == count && rest > 0) ? rest : packUN);
    }
    tx.Commit();
}

}  // namespace orvi
