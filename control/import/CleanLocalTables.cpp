/*
 * Opens the local database at dbPath and runs the deletions the import options ask for, each after
 * its progress message, then closes the database.
 */
#include "control/import/CleanLocalTables.h"

#include "control/data/LangText.h"
#include "platform/jet/Database.h"

namespace orvi {

void CleanLocalTables(const ItemImportOptions& options, const std::string& dbPath, Progress& progress) {
    jet::Database db = jet::Database::Open(dbPath);
    if (options.cleanItems) {
        progress.Message(LangText(42));
        db.Execute("DELETE FROM tItems", jet::dbFailOnError);
        // Special prices are emptied only together with the items.
        if (options.importAlterPrices) db.Execute("DELETE FROM tAlterPrices", jet::dbFailOnError);
    }
    if (options.cleanAlterKeys) {
        progress.Message(LangText(43));
        db.Execute("DELETE FROM tAlterKeys", jet::dbFailOnError);
    }
    db.Close();
}

}  // namespace orvi
