/*
 * Raises Basic error 445, naming the CardServices member that was left empty.
 */
#include "control/card/CardServices.h"

#include "platform/variant/Variant.h"

namespace orvi {

void ServiceNotAvailable(const char* name) {
    throw VbError(kNotAvailableInVersion, std::string(name) + " is not available in this version");
}

}  // namespace orvi
