// The document scope lives with the filters that read it (control/data), so
// that the data layer's join builder can take it; the import returns it.
#pragma once

#include "control/data/DocScope.h"
