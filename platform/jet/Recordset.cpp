#include "platform/jet/Recordset.h"

#include <algorithm>
#include <cctype>

#include "platform/jet/JetError.h"
#include "platform/jet/Rewrite.h"
#include "platform/jet/Session.h"
#include "platform/jet/Values.h"

namespace orvi::jet {

namespace {

constexpr const char* kRowidColumn = "jet$rowid";

const char* orEmpty(const char* s) {
    return s ? s : "";
}

bool mentions(std::string_view sql, std::string_view word) {
    std::string upper(sql);
    for (auto& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper.find(word) != std::string::npos;
}

// True when the statement itself (not a sub-select in parentheses) calls a
// total function, so that each of its rows stands for many.
bool totalsAtTop(std::string_view sql) {
    static constexpr std::string_view kTotals[] = {"COUNT", "SUM",   "AVG",         "MIN",
                                                   "MAX",   "TOTAL", "GROUP_CONCAT"};
    int depth = 0;
    for (size_t i = 0; i < sql.size();) {
        const char c = sql[i];
        if (c == '\'' || c == '"' || c == '[') {
            const size_t close = sql.find(c == '[' ? ']' : c, i + 1);
            i = close == std::string_view::npos ? sql.size() : close + 1;
            continue;
        }
        if (c == '(' || c == ')') {
            depth += c == '(' ? 1 : -1;
            ++i;
            continue;
        }
        if (!std::isalpha(static_cast<unsigned char>(c)) && c != '_') {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < sql.size() && (std::isalnum(static_cast<unsigned char>(sql[j])) || sql[j] == '_')) ++j;
        const std::string_view word = sql.substr(i, j - i);
        size_t k = j;
        while (k < sql.size() && std::isspace(static_cast<unsigned char>(sql[k]))) ++k;
        if (depth == 0 && k < sql.size() && sql[k] == '(') {
            for (std::string_view total : kTotals)
                if (detail::EqualNoCase(word, total)) return true;
        }
        i = j;
    }
    return false;
}

// The statement with the row id of its one table as first column, or null
// when the rows cannot be traced back to single rows of one table.
StatementHandle prepareWithRowid(sqlite3* db, std::string_view sql) {
    std::string_view rest = detail::TrimBlanks(sql);
    if (!detail::StartsWithWordNoCase(rest, "SELECT")) return nullptr;
    if (mentions(sql, "DISTINCT") || mentions(sql, "GROUP BY") || mentions(sql, "UNION") ||
        mentions(sql, " JOIN ") || totalsAtTop(sql)) {
        return nullptr;
    }
    const std::string injected =
        "SELECT _rowid_ AS " + QuoteName(kRowidColumn) + ", " + std::string(rest.substr(6));
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, injected.c_str(), -1, &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        return nullptr;
    }
    return StatementHandle(raw);
}

}  // namespace

Recordset::Recordset() = default;
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;
Recordset::~Recordset() = default;

Recordset::Recordset(std::shared_ptr<detail::Session> s, std::string sql)
    : session_(std::move(s)), sql_(std::move(sql)) {
    sqlite3* db = session_->handle();
    StatementHandle st = prepareWithRowid(db, sql_);
    hasRowid_ = st != nullptr;
    if (!st) st = Prepare(db, sql_);
    const int first = hasRowid_ ? 1 : 0;
    const int n = sqlite3_column_count(st.get());
    // The row id names the one table whose rows the set can change; columns
    // of other tables (sub-selects) are shown but not written.
    if (hasRowid_) {
        baseSchema_ = orEmpty(sqlite3_column_database_name(st.get(), 0));
        baseTable_ = orEmpty(sqlite3_column_table_name(st.get(), 0));
        if (baseTable_.empty() || baseSchema_ == "temp") {
            baseSchema_.clear();
            baseTable_.clear();
            hasRowid_ = false;
        }
    }
    for (int i = first; i < n; ++i) {
        Column c;
        c.name = orEmpty(sqlite3_column_name(st.get(), i));
        const char* declared = sqlite3_column_decltype(st.get(), i);
        c.typed = declared && FieldFromDeclared(declared, c.field);
        c.field.name = c.name;
        c.originTable = orEmpty(sqlite3_column_table_name(st.get(), i));
        c.originName = orEmpty(sqlite3_column_origin_name(st.get(), i));
        c.editable = hasRowid_ && !c.originName.empty() && detail::EqualNoCase(c.originTable, baseTable_) &&
                     baseSchema_ == orEmpty(sqlite3_column_database_name(st.get(), i));
        if (c.editable && c.typed && c.field.type == FieldType::Long) {
            // The auto-increment field is filled by the engine when a row is added.
            int pk = 0, autoinc = 0;
            sqlite3_table_column_metadata(db, baseSchema_.c_str(), baseTable_.c_str(), c.originName.c_str(),
                                          nullptr, nullptr, nullptr, &pk, &autoinc);
            c.field.autoIncrement = autoinc != 0;
        }
        cols_.push_back(std::move(c));
    }
    sql_ = std::string(detail::TrimBlanks(sql_));
    if (hasRowid_) sql_ = "SELECT _rowid_ AS " + QuoteName(kRowidColumn) + ", " + sql_.substr(6);
    buffer_.assign(cols_.size(), Variant::null());
    dirty_.assign(cols_.size(), false);
    bindText_.assign(cols_.size(), std::string());
}

void Recordset::Close() {
    insertStmt_.reset();
    updateStmt_.reset();
    session_.reset();
    rows_.clear();
    rowids_.clear();
    rowPos_.clear();
    rowPosValid_ = false;
    cols_.clear();
    loaded_ = false;
    mode_ = Mode::None;
}

void Recordset::load() {
    if (loaded_) return;
    if (!session_) throw JetError(3420, "Object invalid or no longer set.");
    auto st = Prepare(session_->handle(), sql_);
    const int first = hasRowid_ ? 1 : 0;
    int rc;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
        std::vector<Variant> row;
        row.reserve(cols_.size());
        for (size_t i = 0; i < cols_.size(); ++i) {
            const Column& c = cols_[i];
            row.push_back(ColumnVariant(st.get(), static_cast<int>(i) + first, c.typed ? &c.field : nullptr));
        }
        rows_.push_back(std::move(row));
        if (hasRowid_) rowids_.push_back(sqlite3_column_int64(st.get(), 0));
    }
    if (rc != SQLITE_DONE) ThrowSqlite(session_->handle(), rc, session_->path.string());
    loaded_ = true;
    pos_ = 0;
}

bool Recordset::Eof() {
    load();
    return rows_.empty() || pos_ >= static_cast<long>(rows_.size());
}

bool Recordset::Bof() {
    load();
    return rows_.empty() || pos_ < 0;
}

long Recordset::RecordCount() {
    load();
    return static_cast<long>(rows_.size());
}

void Recordset::MoveFirst() {
    load();
    if (rows_.empty()) throw JetError(err::NoCurrentRecord, "No current record.");
    mode_ = Mode::None;
    currentDeleted_ = false;
    pos_ = 0;
}

void Recordset::MoveLast() {
    load();
    if (rows_.empty()) throw JetError(err::NoCurrentRecord, "No current record.");
    mode_ = Mode::None;
    currentDeleted_ = false;
    pos_ = static_cast<long>(rows_.size()) - 1;
}

void Recordset::MoveNext() {
    if (Eof()) throw JetError(err::NoCurrentRecord, "No current record.");
    mode_ = Mode::None;
    if (currentDeleted_)
        currentDeleted_ = false;
    else
        ++pos_;
}

void Recordset::MovePrevious() {
    if (Bof()) throw JetError(err::NoCurrentRecord, "No current record.");
    mode_ = Mode::None;
    currentDeleted_ = false;
    --pos_;
}

bool Recordset::find(std::string_view criteria, long start) {
    load();
    mode_ = Mode::None;
    start = std::max(0L, start);
    long found = -1;
    if (hasRowid_) {
        // The engine picks the matching rows (by index where it can); the
        // first of them in the set's order from the start wins.
        const std::string sql = "SELECT " + QuoteName(kRowidColumn) + " FROM (" + sql_ + ") WHERE (" +
                                RewriteJetExpression(criteria) + ")";
        auto st = Prepare(session_->handle(), sql);
        if (!rowPosValid_) {
            rowPos_.clear();
            for (size_t r = 0; r < rowids_.size(); ++r) rowPos_[rowids_[r]] = static_cast<long>(r);
            rowPosValid_ = true;
        }
        int rc;
        while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
            auto it = rowPos_.find(sqlite3_column_int64(st.get(), 0));
            if (it != rowPos_.end() && it->second >= start && (found < 0 || it->second < found))
                found = it->second;
        }
        if (rc != SQLITE_DONE) ThrowSqlite(session_->handle(), rc, session_->path.string());
    } else {
        // Rows that cannot be traced to a table are tested one at a time,
        // bound as a one-row table whose texts compare without regard to case.
        std::string sql = "SELECT (" + RewriteJetExpression(criteria) + ") FROM (SELECT ";
        for (size_t i = 0; i < cols_.size(); ++i) {
            if (i) sql += ", ";
            sql += "?" + std::to_string(i + 1) + " COLLATE NOCASE AS " + QuoteName(cols_[i].name);
        }
        if (cols_.empty()) sql += "1";
        sql += ")";
        auto st = Prepare(session_->handle(), sql);
        for (long r = start; r < static_cast<long>(rows_.size()) && found < 0; ++r) {
            sqlite3_reset(st.get());
            for (size_t i = 0; i < cols_.size(); ++i)
                BindVariant(st.get(), static_cast<int>(i) + 1, rows_[r][i]);
            int rc = sqlite3_step(st.get());
            if (rc != SQLITE_ROW) ThrowSqlite(session_->handle(), rc, session_->path.string());
            if (sqlite3_column_type(st.get(), 0) != SQLITE_NULL && sqlite3_column_double(st.get(), 0) != 0)
                found = r;
        }
    }
    noMatch_ = found < 0;
    if (found >= 0) {
        pos_ = found;
        currentDeleted_ = false;
    }
    return found >= 0;
}

void Recordset::FindFirst(std::string_view criteria) {
    find(criteria, 0);
}

void Recordset::FindNext(std::string_view criteria) {
    load();
    find(criteria, currentDeleted_ ? pos_ : pos_ + 1);
}

void Recordset::requireCurrent() {
    load();
    if (currentDeleted_) throw JetError(err::RecordDeleted, "Record is deleted.");
    if (pos_ < 0 || pos_ >= static_cast<long>(rows_.size()))
        throw JetError(err::NoCurrentRecord, "No current record.");
}

std::string Recordset::FieldName(int i) const {
    if (i < 0 || i >= FieldCount()) throw JetError(err::ItemNotFound, "Item not found in this collection.");
    return cols_[i].name;
}

int Recordset::FieldIndex(std::string_view name) const {
    for (size_t i = 0; i < cols_.size(); ++i) {
        if (detail::EqualNoCase(cols_[i].name, name)) return static_cast<int>(i);
    }
    // "Table.Field" names the column by where it comes from.
    if (auto dot = name.find('.'); dot != std::string_view::npos) {
        const auto table = name.substr(0, dot), field = name.substr(dot + 1);
        for (size_t i = 0; i < cols_.size(); ++i) {
            if (detail::EqualNoCase(cols_[i].originTable, table) &&
                detail::EqualNoCase(cols_[i].originName, field))
                return static_cast<int>(i);
        }
    }
    throw JetError(err::ItemNotFound, "Item not found in this collection. (" + std::string(name) + ")");
}

Variant Recordset::Value(int i) {
    if (i < 0 || i >= FieldCount()) throw JetError(err::ItemNotFound, "Item not found in this collection.");
    if (mode_ != Mode::None) return buffer_[i];
    requireCurrent();
    return rows_[pos_][i];
}

void Recordset::SetValue(int i, const Variant& v) {
    if (i < 0 || i >= FieldCount()) throw JetError(err::ItemNotFound, "Item not found in this collection.");
    if (mode_ == Mode::None)
        throw JetError(err::UpdateWithoutEdit, "Update or CancelUpdate without AddNew or Edit.");
    const Column& c = cols_[i];
    if (!c.editable || (c.typed && c.field.autoIncrement)) {
        throw JetError(err::FieldNotUpdatable, "Field '" + c.name + "' can't be updated.");
    }
    buffer_[i] = c.typed ? CoerceForField(c.field, v) : v;
    dirty_[i] = true;
}

void Recordset::AddNew() {
    if (!session_) throw JetError(3420, "Object invalid or no longer set.");
    if (!Updatable()) throw JetError(err::ReadOnly, "Cannot update. Database or object is read-only.");
    std::fill(buffer_.begin(), buffer_.end(), Variant::null());
    std::fill(dirty_.begin(), dirty_.end(), false);
    mode_ = Mode::Add;
}

void Recordset::Edit() {
    if (!Updatable()) throw JetError(err::ReadOnly, "Cannot update. Database or object is read-only.");
    requireCurrent();
    buffer_ = rows_[pos_];
    std::fill(dirty_.begin(), dirty_.end(), false);
    mode_ = Mode::Edit;
}

void Recordset::CancelUpdate() {
    mode_ = Mode::None;
}

void Recordset::insertRow() {
    sqlite3* db = session_->handle();
    if (!insertStmt_ || insertMask_ != dirty_) {
        std::string names, marks;
        int n = 0;
        for (size_t i = 0; i < cols_.size(); ++i) {
            if (!dirty_[i]) continue;
            if (n++) {
                names += ", ";
                marks += ", ";
            }
            names += QuoteName(cols_[i].originName);
            marks += "?";
        }
        const std::string target = QuoteName(baseSchema_) + "." + QuoteName(baseTable_);
        insertStmt_ = Prepare(db, n ? "INSERT INTO " + target + " (" + names + ") VALUES (" + marks + ")"
                                    : "INSERT INTO " + target + " DEFAULT VALUES");
        insertMask_ = dirty_;
    }
    sqlite3_stmt* st = insertStmt_.get();
    int p = 0;
    for (size_t i = 0; i < cols_.size(); ++i) {
        if (!dirty_[i]) continue;
        ++p;
        if (buffer_[i].type() == Variant::Type::String) {
            // Texts stay in a buffer of their own until the row is written,
            // so SQLite need not copy them.
            bindText_[i] = buffer_[i].toString();
            sqlite3_bind_text(st, p, bindText_[i].data(), static_cast<int>(bindText_[i].size()),
                              SQLITE_STATIC);
        } else {
            BindVariant(st, p, buffer_[i]);
        }
    }
    int rc = sqlite3_step(st);
    sqlite3_reset(st);
    if (rc != SQLITE_DONE) ThrowSqlite(db, rc, session_->path.string());
    if (!loaded_) return;
    // A loaded set shows the new row at its end.
    const int64_t rowid = sqlite3_last_insert_rowid(db);
    std::vector<Variant> row = buffer_;
    for (size_t i = 0; i < cols_.size(); ++i) {
        if (dirty_[i] || !cols_[i].typed) continue;
        if (cols_[i].field.autoIncrement)
            row[i] = Variant(static_cast<int32_t>(rowid));
        else if (cols_[i].field.type == FieldType::Boolean)
            row[i] = Variant(false);
    }
    rows_.push_back(std::move(row));
    rowids_.push_back(rowid);
    if (rowPosValid_) rowPos_[rowid] = static_cast<long>(rows_.size()) - 1;
}

void Recordset::updateRow() {
    sqlite3* db = session_->handle();
    if (std::find(dirty_.begin(), dirty_.end(), true) != dirty_.end()) {
        if (!updateStmt_ || updateMask_ != dirty_) {
            std::string set;
            for (size_t i = 0; i < cols_.size(); ++i) {
                if (!dirty_[i]) continue;
                if (!set.empty()) set += ", ";
                set += QuoteName(cols_[i].originName) + " = ?";
            }
            updateStmt_ = Prepare(db, "UPDATE " + QuoteName(baseSchema_) + "." + QuoteName(baseTable_) +
                                          " SET " + set + " WHERE _rowid_ = ?");
            updateMask_ = dirty_;
        }
        sqlite3_stmt* st = updateStmt_.get();
        int p = 0;
        for (size_t i = 0; i < cols_.size(); ++i) {
            if (dirty_[i]) BindVariant(st, ++p, buffer_[i]);
        }
        sqlite3_bind_int64(st, ++p, rowids_[pos_]);
        int rc = sqlite3_step(st);
        sqlite3_reset(st);
        if (rc != SQLITE_DONE) ThrowSqlite(db, rc, session_->path.string());
    }
    rows_[pos_] = buffer_;
}

void Recordset::Update() {
    if (mode_ == Mode::None)
        throw JetError(err::UpdateWithoutEdit, "Update or CancelUpdate without AddNew or Edit.");
    if (mode_ == Mode::Add)
        insertRow();
    else
        updateRow();
    mode_ = Mode::None;
}

void Recordset::Delete() {
    if (!Updatable()) throw JetError(err::ReadOnly, "Cannot update. Database or object is read-only.");
    mode_ = Mode::None;
    requireCurrent();
    auto st = Prepare(session_->handle(), "DELETE FROM " + QuoteName(baseSchema_) + "." +
                                              QuoteName(baseTable_) + " WHERE _rowid_ = ?");
    sqlite3_bind_int64(st.get(), 1, rowids_[pos_]);
    int rc = sqlite3_step(st.get());
    if (rc != SQLITE_DONE) ThrowSqlite(session_->handle(), rc, session_->path.string());
    rows_.erase(rows_.begin() + pos_);
    rowids_.erase(rowids_.begin() + pos_);
    rowPosValid_ = false;
    currentDeleted_ = true;
}

}  // namespace orvi::jet
