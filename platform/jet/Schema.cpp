/*
 * Builds the SQLite statements that store a table definition, and reads a declared column type
 * back into a field definition. ColumnSql writes the declared type names that FieldFromDeclared
 * maps back. Range and size checks are column constraints. The triggers from ValueTriggerSql
 * handle what a check cannot: after each insert or update they turn Boolean values into 0 or -1
 * and round real numbers in Integer and Long fields half to even. Names are double-quoted and
 * texts single-quoted, with inner quotes doubled the same way.
 */
#include "platform/jet/Schema.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace orvi::jet {

namespace {

std::string upper(std::string_view s) {
    std::string out(s);
    for (auto& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string constraintName(std::string_view kind, std::string_view field) {
    return QuoteName(std::string(kind) + std::string(field));
}

// Half to even with built-in functions only, so that the trigger runs on any
// connection, including the command-line shell.
std::string roundHalfEvenSql(const std::string& c) {
    // Example: 2.5 has an even floor of 2 and gives 2; 3.5 has an odd floor of 3 and gives
    // floor(4.0) = 4; -2.5 has an odd floor of -3 and gives -2.
    return "(CASE WHEN " + c + " - floor(" + c + ") = 0.5 AND CAST(floor(" + c +
           ") AS INTEGER) % 2 = 0 THEN CAST(floor(" + c + ") AS INTEGER) ELSE CAST(floor(" + c +
           " + 0.5) AS INTEGER) END)";
}

bool needsTrigger(const FieldDef& f) {
    // An autoincrement Long is SQLite's row id alias, which holds only integers, so it needs no
    // rounding.
    return f.type == FieldType::Boolean ||
           ((f.type == FieldType::Integer || f.type == FieldType::Long) && !f.autoIncrement);
}

// The text between two quote characters, each inner one doubled.
std::string enclosed(std::string_view text, char quote) {
    // Example: a'b enclosed in single quotes gives 'a''b'.
    std::string out(1, quote);
    for (char c : text) {
        if (c == quote) out += quote;
        out += c;
    }
    out += quote;
    return out;
}

}  // namespace

std::string QuoteName(std::string_view name) {
    return enclosed(name, '"');
}

std::string QuoteText(std::string_view text) {
    return enclosed(text, '\'');
}

std::string ColumnSql(const FieldDef& f, bool keyField) {
    const std::string q = QuoteName(f.name);
    const std::string notNull = keyField ? " NOT NULL" : "";
    // One check per field keeps adding rows cheap; a text that is not a
    // number fails the range check of an Integer or Long field as well.
    auto range = [&](std::string_view low, std::string_view high) {
        // The .5 bounds match the rounding trigger, which runs after the check: -32768.5 rounds
        // half to even to -32768 and is accepted, while 32767.5 would round to 32768 and is
        // refused.
        return " CONSTRAINT " + constraintName("jet_range_", f.name) + " CHECK(" + q +
               " >= " + std::string(low) + " AND " + q + " < " + std::string(high) + ")";
    };
    switch (f.type) {
        case FieldType::Boolean:
            // No NOT NULL: a statement run without fail-on-error turns every
            // conflict into a skipped row, which would drop a row that only
            // stores Null here. The value trigger makes that Null a 0.
            return q + " BOOLEAN DEFAULT 0";
        case FieldType::Integer:
            return q + " SMALLINT" + notNull + range("-32768.5", "32767.5");
        case FieldType::Long:
            if (f.autoIncrement) return q + " INTEGER PRIMARY KEY AUTOINCREMENT";
            return q + " INTEGER" + notNull + range("-2147483648.5", "2147483647.5");
        case FieldType::Double:
            return q + " DOUBLE" + notNull;
        case FieldType::Date:
            return q + " DATETIME" + notNull;
        case FieldType::Text:
            // Text compares without regard to case through NOCASE, and the length check enforces
            // the declared size, so VARCHAR(50) refuses a 51-character value.
            return q + " VARCHAR(" + std::to_string(f.size) + ") COLLATE NOCASE" + notNull + " CONSTRAINT " +
                   constraintName("jet_size_", f.name) + " CHECK(length(" + q +
                   ") <= " + std::to_string(f.size) + ")";
    }
    return q;
}

std::string CreateTableSql(const TableDef& t) {
    std::string sql = "CREATE TABLE " + QuoteName(t.name) + " (";
    for (size_t i = 0; i < t.fields.size(); ++i) {
        const auto& f = t.fields[i];
        // A field counts as a key field, and so gets NOT NULL, when any primary index lists its
        // name, matched exactly including case.
        bool key = std::any_of(t.indexes.begin(), t.indexes.end(), [&](const IndexDef& ix) {
            return ix.primary && std::find(ix.fields.begin(), ix.fields.end(), f.name) != ix.fields.end();
        });
        if (i) sql += ", ";
        sql += ColumnSql(f, key);
    }
    sql += ")";
    return sql;
}

std::string CreateIndexSql(std::string_view table, const IndexDef& ix) {
    // A primary index is created as a unique index named after the table and the index, so index
    // PK on table T is named "T_PK".
    std::string sql = (ix.primary || ix.unique) ? "CREATE UNIQUE INDEX " : "CREATE INDEX ";
    sql += QuoteName(std::string(table) + "_" + ix.name) + " ON " + QuoteName(table) + " (";
    for (size_t i = 0; i < ix.fields.size(); ++i) {
        if (i) sql += ", ";
        sql += QuoteName(ix.fields[i]);
    }
    return sql + ")";
}

std::string DropValueTriggerSql(std::string_view schema, std::string_view table) {
    // Returns two statements joined by a semicolon, so the result must be run as a script rather
    // than prepared as one statement.
    return "DROP TRIGGER IF EXISTS " + QuoteName(schema) + "." +
           QuoteName("jet_values_" + std::string(table)) + "; DROP TRIGGER IF EXISTS " + QuoteName(schema) +
           "." + QuoteName("jet_values_upd_" + std::string(table));
}

std::vector<std::string> ValueTriggerSql(const TableDef& t) {
    std::string when, set;
    for (const auto& f : t.fields) {
        if (!needsTrigger(f)) continue;
        const std::string q = QuoteName(f.name);
        // All fields share one WHEN condition joined with OR and one SET list. When any field is
        // out of shape, the trigger rewrites every listed field of that row, and each CASE leaves
        // values that are already in shape as they are.
        if (!when.empty()) {
            when += " OR ";
            set += ", ";
        }
        if (f.type == FieldType::Boolean) {
            when += "NEW." + q + " IS NULL OR NEW." + q + " NOT IN (0, -1)";
            // Null <> 0 is Null, so a Null takes the ELSE branch and becomes 0; any other nonzero
            // value, such as 5, becomes -1.
            set += q + " = CASE WHEN " + q + " <> 0 THEN -1 ELSE 0 END";
        } else {
            when += "typeof(NEW." + q + ") = 'real'";
            set += q + " = CASE WHEN typeof(" + q + ") = 'real' THEN " + roundHalfEvenSql(q) + " ELSE " + q +
                   " END";
        }
    }
    if (when.empty()) return {};
    const std::string body = " WHEN " + when + " BEGIN UPDATE " + QuoteName(t.name) + " SET " + set +
                             " WHERE rowid = NEW.rowid; END";
    return {"CREATE TRIGGER " + QuoteName("jet_values_" + t.name) + " AFTER INSERT ON " + QuoteName(t.name) +
                body,
            "CREATE TRIGGER " + QuoteName("jet_values_upd_" + t.name) + " AFTER UPDATE ON " +
                QuoteName(t.name) + body};
}

bool FieldFromDeclared(std::string_view declared, FieldDef& f) {
    const std::string d = upper(declared);
    // Size and autoIncrement are cleared before matching, even when false is returned;
    // autoIncrement is never recovered from a declared type.
    f.size = 0;
    f.autoIncrement = false;
    // Names must match exactly after upper-casing, so INT, or VARCHAR without a parenthesis, is
    // not recognised.
    if (d == "BOOLEAN")
        f.type = FieldType::Boolean;
    else if (d == "SMALLINT")
        f.type = FieldType::Integer;
    else if (d == "INTEGER")
        f.type = FieldType::Long;
    else if (d == "DOUBLE")
        f.type = FieldType::Double;
    else if (d == "DATETIME")
        f.type = FieldType::Date;
    else if (d.rfind("VARCHAR(", 0) == 0) {
        f.type = FieldType::Text;
        // atoi reads the digits after the eight characters of "VARCHAR(", so VARCHAR(50) gives
        // size 50.
        f.size = std::atoi(d.c_str() + 8);
    } else {
        return false;
    }
    return true;
}

}  // namespace orvi::jet
