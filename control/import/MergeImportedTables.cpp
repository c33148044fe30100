/*
 * Moves the scratch tables of the item-import database into their target tables through stored
 * queries and plain statements. All of it runs in one transaction, which is rolled back on any
 * failure.
 */
#include "control/import/MergeImportedTables.h"

#include <exception>

#include "control/data/OperationError.h"
#include "platform/jet/Database.h"

namespace orvi {

void MergeImportedTables(const std::string& tempItemsPath, int16_t maxPriceListNum) {
    jet::Database db = jet::Database::Open(tempItemsPath);
    try {
        db.BeginTrans();
        db.Execute("qAddUpdateAlterKeys");
        db.Execute("qAddUpdateAlterPrices");
        // Every father read loses its stored components first, so that the next query writes its
        // tree whole instead of mixing with the old rows.
        db.Execute(
            "DELETE FROM tItemTree WHERE tItemTree.FatherKey In (Select Distinct FatherKey From "
            "tTempItemTree)");
        db.Execute("qAddUpdateItemTree");
        int bound = maxPriceListNum;
        // With no bound given, the highest list read is used. An empty tTempPriceList gives Null,
        // so the bound is 0 and no list is written.
        if (bound <= 0) {
            jet::Recordset highest = db.OpenRecordset("SELECT Max(PriceList) AS Highest FROM tTempPriceList");
            const Variant h = highest.Field("Highest");
            bound = h.isNull() ? 0 : h.toLong();
        }
        // The lists start at 1, so rows of list 0 are never merged.
        for (int n = 1; n <= bound; ++n) {
            db.Execute(
                "INSERT INTO tPriceList (ItemKey, PriceList, Price, Currency) SELECT ItemKey, PriceList, "
                "Price, "
                "Currency FROM tTempPriceList WHERE tTempPriceList.PriceList = " +
                std::to_string(n) +
                " ON CONFLICT (ItemKey, PriceList) DO UPDATE SET ItemKey = excluded.ItemKey, PriceList = "
                "excluded.PriceList, Price = excluded.Price, Currency = excluded.Currency");
        }
        db.CommitTrans();
    } catch (const std::exception& e) {
        if (db.IsOpen() && db.TransactionDepth() > 0) {
            try {
                db.Rollback();
            } catch (const std::exception&) {
            }
        }
        const std::string items = db.LinkSource("tItems").value_or(tempItemsPath);
        throw OperationError("", std::string(e.what()) + " (" + items + ")");
    }
    db.Close();
}

}  // namespace orvi
