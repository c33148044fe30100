// The English layout step and the language words, where the card's code has
// always found them: the control operations live in platform/forms, the
// language words in control/data.
#pragma once

#include "control/data/LangText.h"
#include "platform/forms/RightToLeft.h"
