// Table definitions field by field, in the engine's own terms: Boolean,
// Integer (16-bit), Long (32-bit, optionally auto-increment), Double,
// Date/Time and Text(n); keys are named indexes ("PrimaryKey", "SecondKey").
//
// How they are stored in SQLite: each field type has its own declared type,
// so that a reopened file tells its fields apart again:
//   Boolean  BOOLEAN DEFAULT 0, holding -1 or 0 (the trigger below turns a
//            Null into 0)
//   Integer  SMALLINT, Long INTEGER, auto-increment INTEGER PRIMARY KEY AUTOINCREMENT
//   Double   DOUBLE, Date/Time DATETIME (the day serial)
//   Text(n)  VARCHAR(n) COLLATE NOCASE
// Named CHECK constraints keep Text(n) (jet_size_) and the Integer and Long
// ranges (jet_range_); one trigger per table rounds fractions stored into
// Integer and Long fields half to even and turns any true value of a Boolean
// field into -1 and a Null into 0. An index is stored as "<table>_<name>".
#pragma once

#include <string>
#include <vector>

namespace orvi::jet {

enum class FieldType { Boolean, Integer, Long, Double, Date, Text };

struct FieldDef {
    std::string name;
    FieldType type = FieldType::Text;
    int size = 0;  // Text only
    bool autoIncrement = false;

    static FieldDef Boolean(std::string n) { return {std::move(n), FieldType::Boolean}; }
    static FieldDef Integer(std::string n) { return {std::move(n), FieldType::Integer}; }
    static FieldDef Long(std::string n) { return {std::move(n), FieldType::Long}; }
    static FieldDef AutoLong(std::string n) { return {std::move(n), FieldType::Long, 0, true}; }
    static FieldDef Double(std::string n) { return {std::move(n), FieldType::Double}; }
    static FieldDef Date(std::string n) { return {std::move(n), FieldType::Date}; }
    static FieldDef Text(std::string n, int size) { return {std::move(n), FieldType::Text, size}; }

    bool operator==(const FieldDef&) const = default;
};

struct IndexDef {
    std::string name;
    std::vector<std::string> fields;
    bool primary = false;
    bool unique = false;

    bool operator==(const IndexDef&) const = default;
};

struct TableDef {
    std::string name;
    std::vector<FieldDef> fields;
    std::vector<IndexDef> indexes;

    bool operator==(const TableDef&) const = default;
};

// "name" with inner quotes doubled.
std::string QuoteName(std::string_view name);
// 'text' with inner quotes doubled: an SQL text literal.
std::string QuoteText(std::string_view text);

// Column text of one field for CREATE TABLE or ALTER TABLE ADD COLUMN.
// keyField: the field belongs to the primary index (it then refuses Null).
std::string ColumnSql(const FieldDef& field, bool keyField);
std::string CreateTableSql(const TableDef& table);
std::string CreateIndexSql(std::string_view table, const IndexDef& index);
// Statements that (re)create the table's value trigger; empty when the
// table has no field that needs one.
std::vector<std::string> ValueTriggerSql(const TableDef& table);
std::string DropValueTriggerSql(std::string_view schema, std::string_view table);

// The field type a declared column type stands for; false when the column
// was not declared by this layer.
bool FieldFromDeclared(std::string_view declared, FieldDef& field);

}  // namespace orvi::jet
