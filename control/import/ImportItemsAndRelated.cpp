/*
 * Calls the item readers in a fixed order, announcing each stage on the progress bar with a
 * language text. The readers work on a copy of the options, and every failure is mapped to one of
 * two titles.
 */
#include "control/import/ImportItemsAndRelated.h"

#include <exception>

#include "control/data/LangText.h"
#include "control/data/OperationError.h"
#include "control/import/ImportItemsFromSBO.h"
#include "control/import/ItemTableReaders.h"
#include "control/import/MergeImportedTables.h"
#include "control/import/SetBarcodeFromItemPrm.h"

namespace orvi {

void ImportItemsAndRelated(const ItemImportOptions& options, const std::string& connString,
                           const std::string& tempItemsPath, const std::string& dbPath, const DocScope& scope,
                           Progress& progress) {
    ItemImportOptions o = options;
    // Pack units are read whatever the caller's options say; the caller's object is left
    // unchanged.
    o.readPackUnits = true;
    try {
        progress.Message(LangText(46));
        ImportItemsFromSBO(o, connString, dbPath, progress, &scope);
        if (o.importAlterKeys) {
            progress.Message(LangText(47));
            ReadSBOAlterKeys(o.fromKey, o.toKey, connString, tempItemsPath, progress, &scope);
        }
        if (o.importAlterPrices) {
            progress.Message(LangText(48));
            ReadSBOAlterPrices(o.fromKey, o.toKey, connString, tempItemsPath, progress, &scope);
        }
        if (o.readPriceLists) {
            progress.Message(LangText(49));
            ImportPriceLists(o.fromKey, o.toKey, connString, tempItemsPath, progress, &scope);
        }
        progress.Message(LangText(50));
        // The merge runs once, after every reader that was ticked, bounded by maxPriceListNum.
        MergeImportedTables(tempItemsPath, o.maxPriceListNum);
        progress.Message("Updating barcode field");
        SetBarcodeFromItemPrm(dbPath, o.barcodeFrom, o.barcodePrm);
    } catch (const OptionsError&) {
        throw;
    } catch (const OperationError& e) {
        if (!e.Title().empty()) throw;
        throw OperationError(kItemsByDocsErrorTitle, e.what());
    } catch (const std::exception& e) {
        throw OperationError(kItemsByDocsErrorTitle, e.what());
    }
}

}  // namespace orvi
