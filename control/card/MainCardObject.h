// The main card as an object created by its program identifier
// "Orvilab.MainCard", with its public members reached by name.
#pragma once

#include "platform/automation/Automation.h"

namespace orvi {

inline constexpr const char* kMainCardProgId = "Orvilab.MainCard";

// Registers the control library's creatable objects (the main card and the
// local information pages "Orvilab.OrviInfo").
void RegisterClasses(automation::Registry& registry);

}  // namespace orvi
