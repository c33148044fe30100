// Database values written into a page's markup: EscapeHtml, kept with the
// other text conversions.
#pragma once

#include "control/data/Convert.h"
