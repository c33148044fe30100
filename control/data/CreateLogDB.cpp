// The delivery log database, kept apart so that it survives the rebuilding
// of the temporary databases.
#include "control/data/LocalDbCreators.h"
#include "control/data/LocalDbFiles.h"

namespace orvi {

std::string CreateLogDB(const std::string& LogPath) {
    using jet::FieldDef;
    return CreateLocalDatabase(LogPath, [](jet::Database& db) {
        db.CreateTable(
            {"tStockLog",
             {FieldDef::Long("WizFileID"), FieldDef::Long("Number"), FieldDef::Integer("DocType"),
              FieldDef::Long("Reference1"), FieldDef::Date("DocDate"), FieldDef::Date("LogDate"),
              FieldDef::Integer("TrnspCode"), FieldDef::Integer("Boxes"), FieldDef::Integer("ShipOrder")},
             {{"PrimaryKey", {"WizFileID", "Number"}, true, true}}});
    });
}

}  // namespace orvi
