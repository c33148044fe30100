// Turning database values (which may be Null) into text and numbers, cleaning
// text for SQL literals and stored keys, and reading day/month/year texts.
// Conversions follow Basic's rules (orvi::Variant): a failed conversion raises
// VbError for the caller, except in NzDbl.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/variant/Variant.h"

namespace orvi {

// The text without leading and trailing blanks (by default only the blank
// character itself, as Trim removes).
std::string TrimBlanks(std::string_view text, std::string_view blanks = " ");

// Null gives ""; otherwise the value as text without leading and trailing blanks.
std::string NzTrimStr(const Variant& value);
// Text for a cell of an HTML table: Null gives "&nbsp;"; otherwise the value as
// text with &, <, > and " escaped, so that a name never breaks the page.
std::string NzHtml(const Variant& value);

// The text with &, <, > and " written as character references, so that a
// value shows as itself in a page and cannot change the markup around it.
std::string EscapeHtml(std::string_view text);
// Null gives 0; otherwise the value as a double; a value that is not a number gives 0.
double NzDbl(const Variant& value);
// Null gives 0; otherwise CInt of the value (half to even; raises on text or overflow).
int16_t NzInt(const Variant& value);
// Null gives the default; otherwise the value as text.
std::string NzStrDef(const Variant& value, const std::string& def);

// Null or "" gives ""; otherwise the text without any ', " or ",".
std::string RemoveQuotes(const Variant& value);
// Every double quote becomes an apostrophe.
std::string ReplaceDoubleQuotes(std::string text);

// The number rounded half to even, made positive; beyond +-999 it is 999.
int16_t LimitCopies(double number);

// The day serial of a d/m/y text with one- or two-digit day and month: a
// two-digit year below 80 is 20yy, 80 to 99 is 19yy, 100 and above stays;
// a day or month out of range rolls over as DateSerial does. A text that does
// not have this shape raises VbError.
double StrToDate(const std::string& text);

}  // namespace orvi
