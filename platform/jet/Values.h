// Values crossing between orvi::Variant and SQLite, with the engine's rules
// for what a field of each type accepts.
#pragma once

#include <sqlite3.h>

#include "platform/jet/Schema.h"
#include "platform/variant/Variant.h"

namespace orvi::jet {

// Binds a value to parameter i (1-based). Booleans go in as -1 and 0, dates
// as their day serial.
void BindVariant(sqlite3_stmt* st, int i, const Variant& v);

// Reads column i of the current row; the declared column type, when the
// column is a field of this layer, gives the Variant its type (Boolean,
// Integer, Long, Date ...).
Variant ColumnVariant(sqlite3_stmt* st, int i);
Variant ColumnVariant(sqlite3_stmt* st, int i, const FieldDef* field);

// A function argument as a Variant: integers, reals, text or Null.
Variant ValueVariant(sqlite3_value* v);
void ResultVariant(sqlite3_context* ctx, const Variant& v);

// The value a field of the given definition stores for v: Text(n) longer
// than n raises 3163, Integer and Long round half to even and raise
// overflow (6), a value of the wrong kind raises 3421, Null of a Boolean
// is 0.
Variant CoerceForField(const FieldDef& field, const Variant& v);

// Number of characters of a UTF-8 text.
size_t Utf8Length(std::string_view s);

}  // namespace orvi::jet
