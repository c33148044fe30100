/*
 * Moves values between orvi::Variant and SQLite in both directions. BindVariant and ResultVariant
 * write a Variant into a statement parameter or a function result. ColumnVariant and ValueVariant
 * read values back, using a field definition (passed in, or derived from the column's declared
 * type) to restore Boolean, Integer, Long, Double and Date types that SQLite itself keeps only as
 * integers, reals or text. CoerceForField applies a field's acceptance rules before a value is
 * stored, turning conversion failures into JetError codes.
 */
#include "platform/jet/Values.h"

#include <string>

#include "platform/jet/JetError.h"

namespace orvi::jet {

// Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so each character counts
// once: "é", two bytes C3 A9, gives 1.
size_t Utf8Length(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s) {
        if ((c & 0xC0) != 0x80) ++n;
    }
    return n;
}

void BindVariant(sqlite3_stmt* st, int i, const Variant& v) {
    switch (v.type()) {
        case Variant::Type::Empty:
        case Variant::Type::Null:
            sqlite3_bind_null(st, i);
            break;
        case Variant::Type::Boolean:
            // True goes in as -1, the value the table trigger also stores for a true Boolean.
            sqlite3_bind_int(st, i, v.toBool() ? -1 : 0);
            break;
        case Variant::Type::Integer:
        case Variant::Type::Long:
            sqlite3_bind_int(st, i, v.toLong());
            break;
        case Variant::Type::Double:
            sqlite3_bind_double(st, i, v.toDouble());
            break;
        case Variant::Type::Date:
            sqlite3_bind_double(st, i, v.toDate());
            break;
        case Variant::Type::String: {
            std::string s = v.toString();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because s is destroyed
            // when this case ends.
            sqlite3_bind_text(st, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
            break;
        }
    }
}

namespace {

// Maps a storage class to a Variant with no field knowledge: integers go through fromInt64, reals
// become Double, text and blobs both become a string of their bytes, and anything else becomes
// Null.
Variant storedVariant(int kind, sqlite3_int64 i, double d, const unsigned char* text, int bytes) {
    switch (kind) {
        case SQLITE_INTEGER:
            return Variant::fromInt64(i);
        case SQLITE_FLOAT:
            return Variant(d);
        case SQLITE_TEXT:
        case SQLITE_BLOB:
            return Variant(std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(bytes)));
        default:
            return Variant::null();
    }
}

}  // namespace

Variant ColumnVariant(sqlite3_stmt* st, int i, const FieldDef* field) {
    const int kind = sqlite3_column_type(st, i);
    // A stored Null reads as Null for every field type, even Boolean.
    if (kind == SQLITE_NULL) return Variant::null();
    if (field) {
        switch (field->type) {
            case FieldType::Boolean:
                // Any nonzero stored value, 1 or -1 alike, reads as true; reading it as a real
                // also catches a stored fraction.
                return Variant(sqlite3_column_double(st, i) != 0);
            case FieldType::Integer:
                // Only a stored integer gets the Integer or Long type; a real or text in the
                // column breaks out and is read by its storage class below.
                if (kind == SQLITE_INTEGER) return Variant(static_cast<int16_t>(sqlite3_column_int(st, i)));
                break;
            case FieldType::Long:
                if (kind == SQLITE_INTEGER) return Variant(static_cast<int32_t>(sqlite3_column_int(st, i)));
                break;
            case FieldType::Double:
                // Integers read back as Double or Date too, so 3 stored in a DOUBLE column gives
                // 3.0; only stored text keeps its own type.
                if (kind != SQLITE_TEXT) return Variant(sqlite3_column_double(st, i));
                break;
            case FieldType::Date:
                if (kind != SQLITE_TEXT) return Variant::date(sqlite3_column_double(st, i));
                break;
            case FieldType::Text:
                break;
        }
    }
    if (kind == SQLITE_TEXT || kind == SQLITE_BLOB) {
        // The text is fetched before its byte count, the order SQLite documents for getting the
        // length of the UTF-8 form.
        const unsigned char* text = sqlite3_column_text(st, i);
        return storedVariant(kind, 0, 0, text, sqlite3_column_bytes(st, i));
    }
    return storedVariant(kind, sqlite3_column_int64(st, i), sqlite3_column_double(st, i), nullptr, 0);
}

// sqlite3_column_decltype gives null for a result column that is an expression; such columns, and
// columns this layer did not declare, are read by storage class alone.
Variant ColumnVariant(sqlite3_stmt* st, int i) {
    FieldDef f;
    const char* declared = sqlite3_column_decltype(st, i);
    if (declared && FieldFromDeclared(declared, f)) return ColumnVariant(st, i, &f);
    return ColumnVariant(st, i, nullptr);
}

// Function arguments carry no declared type, so a Boolean argument arrives as the plain integer
// -1.
Variant ValueVariant(sqlite3_value* v) {
    const int kind = sqlite3_value_type(v);
    if (kind == SQLITE_TEXT || kind == SQLITE_BLOB) {
        const unsigned char* text = sqlite3_value_text(v);
        return storedVariant(kind, 0, 0, text, sqlite3_value_bytes(v));
    }
    return storedVariant(kind, sqlite3_value_int64(v), sqlite3_value_double(v), nullptr, 0);
}

void ResultVariant(sqlite3_context* ctx, const Variant& v) {
    switch (v.type()) {
        case Variant::Type::Empty:
        case Variant::Type::Null:
            sqlite3_result_null(ctx);
            break;
        case Variant::Type::Boolean:
            sqlite3_result_int(ctx, v.toBool() ? -1 : 0);
            break;
        case Variant::Type::Integer:
        case Variant::Type::Long:
            sqlite3_result_int(ctx, v.toLong());
            break;
        case Variant::Type::Double:
            sqlite3_result_double(ctx, v.toDouble());
            break;
        case Variant::Type::Date:
            sqlite3_result_double(ctx, v.toDate());
            break;
        case Variant::Type::String: {
            std::string s = v.toString();
            sqlite3_result_text(ctx, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
            break;
        }
    }
}

Variant CoerceForField(const FieldDef& f, const Variant& v) {
    // Null and Empty store as Null, except in a Boolean field, which holds false instead.
    if (v.isNull() || v.isEmpty()) {
        if (f.type == FieldType::Boolean) return Variant(false);
        return Variant::null();
    }
    try {
        switch (f.type) {
            case FieldType::Boolean:
                return Variant(v.toBool());
            case FieldType::Integer:
                // Integer and Long go through a double, so numeric text or a Boolean converts as
                // well; range and rounding are left to the checked conversions.
                return Variant(toInt16Checked(v.toDouble()));
            case FieldType::Long:
                return Variant(toInt32Checked(v.toDouble()));
            case FieldType::Double:
                return Variant(v.toDouble());
            case FieldType::Date:
                return Variant::date(v.toDate());
            case FieldType::Text: {
                std::string s = v.toString();
                // Length is counted in characters, not bytes, so Text(3) accepts "äöü" although it
                // is six bytes; a Text field of size 0 accepts only the empty string.
                if (Utf8Length(s) > static_cast<size_t>(f.size)) {
                    throw JetError(
                        err::FieldTooSmall,
                        "The field is too small to accept the amount of data you attempted to add.");
                }
                return Variant(std::move(s));
            }
        }
    } catch (const JetError&) {
        throw;
    } catch (const VbError& e) {
        // Overflow keeps its meaning as the engine's overflow error; every other conversion
        // failure becomes a data type conversion error.
        if (e.number() == VbError::Overflow) throw JetError(err::Overflow, "Overflow");
        throw JetError(err::ConversionError, "Data type conversion error.");
    }
    return v;
}

}  // namespace orvi::jet
