/*
 * Makes one table of another database file readable from the target database under the same name.
 */
#include "control/data/AttachTable.h"

namespace orvi {

void AttachTable(jet::Database& TargetDB, const std::string& SourceDBPath, const std::string& TableName) {
    TargetDB.LinkTable(SourceDBPath, TableName);
}

}  // namespace orvi
