/*
 * Builds the platform class registry and keeps the one SharedState, created on the first call to
 * shared().
 */
#include "control/data/Shared.h"

#include "platform/browser/PageWindow.h"

namespace orvi {

automation::Registry PlatformClasses() {
    automation::Registry classes;
    browser::RegisterPageWindow(classes);
    return classes;
}

SharedState& shared() {
    static SharedState state;
    return state;
}

}  // namespace orvi
