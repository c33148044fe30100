// Copies the company's shipping types into tTransports.
#pragma once

#include <functional>

#include "control/data/OperationError.h"

namespace orvi {

inline constexpr const char* kTransportsErrorTitle = "Error while reading transporters";

namespace jet {
class Database;
}
namespace ado {
class Connection;
}

// Adds a tTransports row to tempDb for every OSHP row of company (a code
// already there is passed over; a name that is empty becomes the code).
// True after a complete copy; after any other failure report is given the
// error, titled "Error while reading transporters", and the result is false.
bool ImportTransports(ado::Connection& company, jet::Database& tempDb,
                      const std::function<void(const OperationError&)>& report);

}  // namespace orvi
