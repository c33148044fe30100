// The Basic functions that saved queries and typed expressions use,
// registered on every connection with Basic's semantics: Val, CInt, CLng,
// CDbl, CStr, Nz, Format/Format$, Left$/Right$ (Left( and Right( are
// rewritten to them, as SQLite reserves those words), Mid, Len, Trim, LTrim,
// RTrim, UCase, LCase, InStr, Date(), Time(), Now(); the text functions also
// under their $ names. IIf is SQLite's own.
//
// Null as Basic treats it: the text functions and Len give Null for Null;
// Val, CInt, CLng, CDbl and CStr raise "Invalid use of Null" (94); Nz gives
// its second argument, or "" without one. A failing conversion raises its
// Basic error (13 type mismatch, 6 overflow), carried through the engine.
#pragma once

#include <sqlite3.h>

namespace orvi::jet {

void RegisterVbFunctions(sqlite3* db);

}  // namespace orvi::jet
