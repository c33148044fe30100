// The card's controls as the options of a document preparation, read once
// when the command starts. A date that is not a day of the calendar is an
// OptionsError naming its field, before anything has been changed.
#pragma once

#include "control/import/PrepareDocLabels.h"
#include "platform/forms/Control.h"

namespace orvi {

DocPrepOptions ReadDocPrepOptions(const forms::Form& card, bool keepScanPosition);

// The day serial of a d/m/y date typed in the named field; an OptionsError
// naming it when the text is no date or names a day the month lacks.
double ReadCardDate(const forms::Form& card, const char* field);

}  // namespace orvi
