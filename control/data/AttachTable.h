// Links one table of another database file into an open database under its
// own name. Errors pass to the caller.
#pragma once

#include <string>

#include "platform/jet/Database.h"

namespace orvi {

void AttachTable(jet::Database& TargetDB, const std::string& SourceDBPath, const std::string& TableName);

}  // namespace orvi
