/*
 * Holds a database name and a record source, and serves the source's rows and fields by number.
 * Refresh turns the source into SQL: select text is used as is, a saved query by its text, and any
 * other name as a table. It then either reads every row at once or, when all key columns are found
 * in the select list, reads only the ordered key set. In the keyed case, rows are fetched in pages
 * by key and a few recently used pages are kept. Writes go to the base table by key, drop the
 * cached pages they touch and emit RowsChanged. Database() opens the connection on demand, and
 * Close drops it.
 */
#include "platform/forms/DataControl.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <unordered_map>
#include <utility>

#include "platform/forms/SelectParts.h"
#include "platform/jet/Handles.h"
#include "platform/jet/JetError.h"
#include "platform/jet/Schema.h"
#include "platform/jet/Values.h"

namespace orvi::forms {

namespace {

// The same case-insensitive ASCII comparison as the one used in the form controls.
bool equalNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}


// The sqlite3 column name and type calls can return null, and a std::string cannot be built from
// null.
const char* orEmpty(const char* s) {
    return s ? s : "";
}

// Column i of the statement's current row as SQL text.
std::string columnLiteral(sqlite3_stmt* st, int i) {
    // The text must come out the same each time the same row is read, because keys are matched by
    // their text and placed back into IN lists. %.17g keeps every double's digits.
    switch (sqlite3_column_type(st, i)) {
        case SQLITE_INTEGER:
            return std::to_string(sqlite3_column_int64(st, i));
        case SQLITE_FLOAT: {
            char buf[40];
            std::snprintf(buf, sizeof buf, "%.17g", sqlite3_column_double(st, i));
            return buf;
        }
        case SQLITE_NULL:
            return "NULL";
        default:
            return jet::QuoteText(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
    }
}

// The key of the current row (columns first to first + count - 1) as SQL text.
std::string keyLiteral(sqlite3_stmt* st, int first, int count) {
    // A single key is bare, for example 7. A compound key becomes a row value such as (7, 'x'),
    // which fits the "(a, b) IN (VALUES ...)" form.
    if (count == 1) return columnLiteral(st, first);
    std::string out = "(";
    for (int k = 0; k < count; ++k) out += (k ? ", " : "") + columnLiteral(st, first + k);
    return out + ")";
}

// A value as SQL text, as a field stores it (True -1, False 0).
std::string valueLiteral(const Variant& v) {
    // Both Null and Empty become NULL. Booleans are written the way Jet stores them, True -1 and
    // False 0. A date is written as its serial number.
    if (v.isNull() || v.isEmpty()) return "NULL";
    switch (v.type()) {
        case Variant::Type::Boolean:
            return v.toBool() ? "-1" : "0";
        case Variant::Type::Integer:
        case Variant::Type::Long:
            return std::to_string(v.toLong());
        case Variant::Type::Double:
        case Variant::Type::Date: {
            char buf[40];
            std::snprintf(buf, sizeof buf, "%.17g", v.toDouble());
            return buf;
        }
        default:
            return jet::QuoteText(v.toString());
    }
}

std::string join(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) out += (i ? std::string(separator) : "") + parts[i];
    return out;
}

}  // namespace

DataControl::DataControl(QWidget* parent) : QWidget(parent) {}

DataControl::~DataControl() = default;

void DataControl::SetDatabaseName(std::string path) {
    databaseName_ = std::move(path);
}

void DataControl::SetRecordSource(std::string source) {
    recordSource_ = std::move(source);
}

void DataControl::SetBaseTable(std::string table, std::vector<std::string> keyColumns) {
    baseTable_ = std::move(table);
    keyNames_ = std::move(keyColumns);
}

jet::Database& DataControl::Database() {
    // The connection reopens when it is closed or when DatabaseName has changed. db_ is reset
    // first so the old connection closes before the new one opens. If Open throws, db_ stays
    // closed and the next call tries again.
    if (!db_.IsOpen() || openPath_ != databaseName_) {
        db_ = jet::Database();
        db_ = jet::Database::Open(databaseName_);
        openPath_ = databaseName_;
    }
    return db_;
}

void DataControl::Close() {
    db_ = jet::Database();
    openPath_.clear();
}

void CloseDataControls(QWidget* form) {
    // findChildren searches recursively, so data controls inside frames and tab pages are closed
    // too.
    for (DataControl* data : form->findChildren<DataControl*>()) data->Close();
}

long DataControl::Execute(std::string_view sql) {
    // With dbFailOnError, a failing statement raises instead of being skipped.
    return Database().Execute(sql, jet::dbFailOnError);
}

jet::Recordset DataControl::OpenRecordset() {
    return Database().OpenRecordset(sourceSql());
}

std::string DataControl::sourceSql() const {
    std::string source = recordSource_;
    while (!source.empty() && std::isspace(static_cast<unsigned char>(source.front()))) source.erase(0, 1);
    // Any source that begins with SELECT, in any case, is taken as SQL.
    if (source.size() >= 6 && equalNoCase(source.substr(0, 6), "SELECT")) return source;
    // Database() opens the connection lazily and is not const, hence the const_cast.
    for (const auto& [name, sql] : const_cast<DataControl*>(this)->Database().QueryDefs())
        if (equalNoCase(name, source)) return sql;
    return "SELECT * FROM " + jet::QuoteName(source);
}

void DataControl::Refresh() {
    pages_.clear();
    keys_.clear();
    fields_.clear();
    keyExprs_.clear();
    keyBaseColumns_.clear();
    peakHeld_ = 0;
    paged_ = false;
    // The destructor emits Refreshed on every exit: after a whole read, after a keyed read, and
    // when a SQL error leaves by exception. It is declared after the state is cleared, so the
    // state is already reset when Refreshed is emitted.
    struct Notify {
        DataControl* self;
        ~Notify() { emit self->Refreshed(); }
    } notify{this};

    sqlite3* db = Database().handle();
    const std::string sql = sourceSql();
    const std::optional<SelectParts> parts = SplitSelect(sql);
    // Each key must be a named item of the select list. The loop stops at the first key that is
    // missing, and paging needs every key to be found.
    if (parts && !keyNames_.empty()) {
        for (const std::string& key : keyNames_) {
            const auto it = std::find_if(parts->items.begin(), parts->items.end(),
                                         [&](const SelectItem& item) { return equalNoCase(item.name, key); });
            if (it == parts->items.end()) break;
            keyExprs_.push_back(it->expression);
        }
        paged_ = keyExprs_.size() == keyNames_.size();
    }

    if (!paged_) {
        // A source without a key (or not a plain select) is read whole, and
        // nothing in it can be written.
        keyExprs_.clear();
        jet::StatementHandle st = jet::Prepare(db, sql);
        const int n = sqlite3_column_count(st.get());
        for (int i = 0; i < n; ++i) {
            const char* declared = sqlite3_column_decltype(st.get(), i);
            fields_.push_back({orEmpty(sqlite3_column_name(st.get(), i)),
                               declared && equalNoCase(declared, "BOOLEAN"), std::string()});
        }
        Page all{0, {}, {}};
        int rc;
        while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
            std::vector<Variant> row;
            for (int i = 0; i < n; ++i) row.push_back(jet::ColumnVariant(st.get(), i));
            all.rows.push_back(std::move(row));
            all.present.push_back(true);
            // In a whole read, each row's key is its position as text. keys_ then has one entry
            // per row, as in the keyed case.
            keys_.push_back(std::to_string(keys_.size()));
        }
        if (rc != SQLITE_DONE) {
            // The rows read before the failure have no page to show them from.
            keys_.clear();
            jet::ThrowSqlite(db, rc, databaseName_);
        }
        pages_.push_back(std::move(all));
        peakHeld_ = RowsHeld();
        return;
    }

    // The statement that reads rows by key: the source's columns, then its keys.
    std::vector<std::string> items;
    for (const SelectItem& item : parts->items)
        items.push_back(item.name.empty() ? item.expression
                                          : item.expression + " AS " + jet::QuoteName(item.name));
    // The source columns come first and the key expressions after them, so the keys start at
    // column n. The statement ends in "WHERE ", and a key condition is appended to it.
    fetchSql_ =
        "SELECT " + join(items, ", ") + ", " + join(keyExprs_, ", ") + " FROM " + parts->from + " WHERE ";
    {
        // "WHERE 0" gives a statement that returns no rows but still carries column metadata. A
        // key expression with no origin column falls back to its select-list name.
        jet::StatementHandle st = jet::Prepare(db, fetchSql_ + "0");
        const int n = static_cast<int>(parts->items.size());
        for (size_t k = 0; k < keyExprs_.size(); ++k) {
            const char* origin = sqlite3_column_origin_name(st.get(), n + static_cast<int>(k));
            keyBaseColumns_.push_back(origin ? origin : keyNames_[k]);
        }
        for (int i = 0; i < n; ++i) {
            Field f;
            f.name = orEmpty(sqlite3_column_name(st.get(), i));
            const char* declared = sqlite3_column_decltype(st.get(), i);
            f.boolean = declared && equalNoCase(declared, "BOOLEAN");
            const std::string table = orEmpty(sqlite3_column_table_name(st.get(), i));
            const std::string column = orEmpty(sqlite3_column_origin_name(st.get(), i));
            const bool isKey = std::any_of(keyBaseColumns_.begin(), keyBaseColumns_.end(),
                                           [&](const std::string& k) { return equalNoCase(k, column); });
            // A field is writable only if it is a column of the base table, unaltered, and not one
            // of its keys.
            if (!column.empty() && equalNoCase(table, baseTable_) && !isKey) f.baseColumn = column;
            fields_.push_back(std::move(f));
        }
    }

    // The key set: only the keys are read when the source allows it (an
    // order by a column alias needs the whole select list).
    const int keyCount = static_cast<int>(keyExprs_.size());
    const std::string keysOnly =
        "SELECT " + join(keyExprs_, ", ") + " FROM " + parts->from + " " + parts->tail;
    jet::StatementHandle st;
    // If the keys-only select fails to prepare, the fallback puts the keys first and then the full
    // select list. Either way, keyLiteral reads the key from columns 0 to keyCount - 1.
    if (sqlite3_stmt* raw = nullptr; sqlite3_prepare_v2(db, keysOnly.c_str(), -1, &raw, nullptr) == SQLITE_OK)
        st.reset(raw);
    else
        st = jet::Prepare(db, "SELECT " + join(keyExprs_, ", ") + ", " + join(items, ", ") + " FROM " +
                                  parts->from + " " + parts->tail);
    int rc;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) keys_.push_back(keyLiteral(st.get(), 0, keyCount));
    // A failed step leaves no keys, so the control holds no rows.
    if (rc != SQLITE_DONE) {
        keys_.clear();
        jet::ThrowSqlite(db, rc, databaseName_);
    }
}

std::string DataControl::FieldName(int field) const {
    // at() raises std::out_of_range for a field number outside fields_.
    return fields_.at(static_cast<size_t>(field)).name;
}

bool DataControl::FieldIsBoolean(int field) const {
    return fields_.at(static_cast<size_t>(field)).boolean;
}

bool DataControl::FieldWritable(int field) const {
    return paged_ && !fields_.at(static_cast<size_t>(field)).baseColumn.empty();
}

int DataControl::RowsHeld() const {
    int held = 0;
    for (const Page& p : pages_) held += static_cast<int>(p.rows.size());
    return held;
}

DataControl::Page& DataControl::page(int number) {
    // A whole read has one page that holds every row, and it is never refetched.
    if (!paged_) return pages_.front();
    for (auto it = pages_.begin(); it != pages_.end(); ++it)
        if (it->number == number) {
            // A page that is hit moves to the front, so the list runs from most to least recently
            // used.
            pages_.splice(pages_.begin(), pages_, it);
            return pages_.front();
        }
    const int first = number * kPageRows;
    // Page number covers rows number × kPageRows up to one less than the next page's start. The
    // last page stops at the final row.
    const int last = std::min(first + kPageRows, RowCount()) - 1;
    Page p{number,
           std::vector<std::vector<Variant>>(static_cast<size_t>(last - first + 1),
                                             std::vector<Variant>(fields_.size(), Variant::null())),
           std::vector<bool>(static_cast<size_t>(last - first + 1), false)};
    std::unordered_map<std::string, int> where;
    // Maps each key's text to its slot on the page. A row deleted since Refresh returns nothing
    // and stays null with present false. A returned row whose key is not in the range is skipped.
    for (int r = first; r <= last; ++r) where.emplace(keys_[static_cast<size_t>(r)], r - first);
    sqlite3* db = Database().handle();
    jet::StatementHandle st = jet::Prepare(db, fetchSql_ + keyCondition(first, last));
    const int n = static_cast<int>(fields_.size());
    int rc;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
        const auto it = where.find(keyLiteral(st.get(), n, static_cast<int>(keyExprs_.size())));
        if (it == where.end()) continue;
        auto& row = p.rows[static_cast<size_t>(it->second)];
        for (int i = 0; i < n; ++i) row[static_cast<size_t>(i)] = jet::ColumnVariant(st.get(), i);
        p.present[static_cast<size_t>(it->second)] = true;
    }
    if (rc != SQLITE_DONE) jet::ThrowSqlite(db, rc, databaseName_);
    pages_.push_front(std::move(p));
    while (static_cast<int>(pages_.size()) > kPagesKept) pages_.pop_back();
    peakHeld_ = std::max(peakHeld_, RowsHeld());
    return pages_.front();
}

void DataControl::dropPages() {
    // A whole read keeps its one page, because it cannot be fetched again by key.
    if (paged_) pages_.clear();
}

bool DataControl::RowExists(int row) {
    if (row < 0 || row >= RowCount()) return false;
    // A keyed page holds its rows by offset, row % kPageRows. The single page of a whole read is
    // indexed by the row itself.
    return page(row / kPageRows).present[static_cast<size_t>(paged_ ? row % kPageRows : row)];
}

Variant DataControl::Value(int row, int field) {
    if (row < 0 || row >= RowCount() || field < 0 || field >= FieldCount())
        throw VbError(381, "Subscript out of range");
    const Page& p = page(row / kPageRows);
    return p.rows[static_cast<size_t>(paged_ ? row % kPageRows : row)][static_cast<size_t>(field)];
}

std::string DataControl::keyCondition(int firstRow, int lastRow) const {
    std::vector<std::string> keys(keys_.begin() + firstRow, keys_.begin() + lastRow + 1);
    // A single key gives "(expr) IN (1, 2)". Compound keys give "(a, b) IN (VALUES (1, 'x'), (2,
    // 'y'))".
    if (keyExprs_.size() == 1) return "(" + keyExprs_[0] + ") IN (" + join(keys, ", ") + ")";
    return "(" + join(keyExprs_, ", ") + ") IN (VALUES " + join(keys, ", ") + ")";
}

std::string DataControl::rowCondition(int row) const {
    std::vector<std::string> columns;
    for (const std::string& c : keyBaseColumns_) columns.push_back(jet::QuoteName(c));
    // Uses the base table's own column names rather than the source's expressions, because the
    // statement it joins reads or writes the base table directly.
    return "(" + join(columns, ", ") + ") = " + keys_.at(static_cast<size_t>(row));
}

void DataControl::SetValue(int row, int field, const Variant& value) {
    if (row < 0 || row >= RowCount()) throw VbError(381, "Subscript out of range");
    if (!FieldWritable(field)) throw jet::JetError(3027, "Cannot update. Database or object is read-only.");
    jet::Recordset rs =
        Database().OpenRecordset("SELECT " + jet::QuoteName(fields_[static_cast<size_t>(field)].baseColumn) +
                                 " FROM " + jet::QuoteName(baseTable_) + " WHERE " + rowCondition(row));
    // 3167 is raised when the row is no longer in the table.
    if (rs.Eof()) throw jet::JetError(3167, "Record is deleted.");
    rs.Edit();
    try {
        rs.SetValue(0, value);
        rs.Update();
    } catch (...) {
        rs.CancelUpdate();
        throw;
    }
    rs.Close();
    // The row is read again by key: the cell shows what the table now holds.
    pages_.remove_if([&](const Page& p) { return p.number == row / kPageRows; });
    emit RowsChanged(row, row);
}

void DataControl::SetValues(int firstRow, int lastRow, int field, const Variant& value) {
    firstRow = std::max(firstRow, 0);
    lastRow = std::min(lastRow, RowCount() - 1);
    // An empty or out-of-range span does nothing and returns before the writability check.
    if (firstRow > lastRow) return;
    if (!FieldWritable(field)) throw jet::JetError(3027, "Cannot update. Database or object is read-only.");
    std::vector<std::string> columns;
    for (const std::string& c : keyBaseColumns_) columns.push_back(jet::QuoteName(c));
    std::vector<std::string> keys(keys_.begin() + firstRow, keys_.begin() + lastRow + 1);
    // A single key gives a plain list; compound keys need VALUES, as in keyCondition.
    const std::string list = columns.size() == 1 ? join(keys, ", ") : "VALUES " + join(keys, ", ");
    Execute("UPDATE " + jet::QuoteName(baseTable_) + " SET " +
            jet::QuoteName(fields_[static_cast<size_t>(field)].baseColumn) + " = " + valueLiteral(value) +
            " WHERE (" + join(columns, ", ") + ") IN (" + list + ")");
    // One UPDATE can touch rows on many pages, so every cached page is dropped.
    dropPages();
    emit RowsChanged(firstRow, lastRow);
}

void DataControl::DeleteRow(int row) {
    if (row < 0 || row >= RowCount()) throw VbError(381, "Subscript out of range");
    if (!paged_) throw jet::JetError(3027, "Cannot update. Database or object is read-only.");
    // keys_ is left as it was, so the row count does not change. The deleted row reads back as
    // absent once its page is fetched again.
    Execute("DELETE FROM " + jet::QuoteName(baseTable_) + " WHERE " + rowCondition(row));
    pages_.remove_if([&](const Page& p) { return p.number == row / kPageRows; });
    emit RowsChanged(row, row);
}

}  // namespace orvi::forms
