#include "control/data/Shared.h"

namespace orvi {

SharedState& shared() {
    static SharedState state;
    return state;
}

}  // namespace orvi
