// The four connection values of the company database in the settings store
// (section "Params" under the application name).
#pragma once

#include <string>

namespace orvi {

// The database name that means "not set up yet": start-up does not contact
// the company database while it is in use.
inline constexpr const char* kDefaultConnDataBase = "cptfwc67";

// Fills ConnServer, ConnUID, ConnPWD and ConnDataBase from the store, with the
// defaults "server", "sa", "" and "cptfwc67" for absent keys. A value that
// cannot be read keeps its previous content.
void LoadConnParams();

}  // namespace orvi
