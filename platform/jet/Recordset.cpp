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

// Calls visit(word, followedByParenthesis) for every word of the statement
// itself, outside quotes, brackets and parentheses; stops when it answers
// true and then returns true.
template <typename Visit>
bool anyTopLevelWord(std::string_view sql, Visit visit) {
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
        if (depth == 0 && visit(word, k < sql.size() && sql[k] == '(')) return true;
        i = j;
    }
    return false;
}

// True when the statement itself (not a sub-select in parentheses) calls a
// total function, so that each of its rows stands for many.
bool totalsAtTop(std::string_view sql) {
    static constexpr std::string_view kTotals[] = {"COUNT", "SUM",   "AVG",         "MIN",
                                                   "MAX",   "TOTAL", "GROUP_CONCAT"};
    return anyTopLevelWord(sql, [](std::string_view word, bool call) {
        if (!call) return false;
        for (std::string_view total : kTotals)
            if (detail::EqualNoCase(word, total)) return true;
        return false;
    });
}

bool hasTopLevelWord(std::string_view sql, std::string_view wanted) {
    return anyTopLevelWord(sql,
                           [&](std::string_view word, bool) { return detail::EqualNoCase(word, wanted); });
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
    while (!sql_.empty() && (sql_.back() == ';' || std::isspace(static_cast<unsigned char>(sql_.back()))))
        sql_.pop_back();
    if (hasRowid_) {
        // Rows that tie on the ORDER BY (or every row, without one) follow
        // their row ids, so that a search over the same statement meets them
        // in the set's own order. A LIMIT fixes the rows and keeps the order.
        sql_ = "SELECT _rowid_ AS " + QuoteName(kRowidColumn) + ", " + sql_.substr(6);
        if (!hasTopLevelWord(sql_, "LIMIT"))
            sql_ += (hasTopLevelWord(sql_, "ORDER") ? ", " : " ORDER BY ") + QuoteName(kRowidColumn);
    }
    buffer_.assign(cols_.size(), Variant::null());
    dirty_.assign(cols_.size(), false);
    bindText_.assign(cols_.size(), std::string());
}

void Recordset::Close() {
    searches_.clear();
    findSql_.clear();
    cursor_ = insertStmt_ = updateStmt_ = nullptr;
    statements_.clear();
    session_.reset();
    rows_.clear();
    rowids_.clear();
    rowPos_.clear();
    away_.reset();
    cols_.clear();
    done_ = false;
    ordered_ = true;
    count_ = -1;
    pos_ = 0;
    currentDeleted_ = false;
    lastSearch_ = nullptr;
    lastIndex_ = -1;
    mode_ = Mode::None;
}

void Recordset::requireSession() const {
    if (!session_) throw JetError(3420, "Object invalid or no longer set.");
}

sqlite3_stmt* Recordset::statement(const std::string& sql) {
    requireSession();
    auto it = statements_.find(sql);
    if (it == statements_.end()) it = statements_.emplace(sql, Prepare(session_->handle(), sql)).first;
    sqlite3_reset(it->second.get());
    sqlite3_clear_bindings(it->second.get());
    return it->second.get();
}

// Reads the next row of the set; false when there is none.
bool Recordset::readRow() {
    if (done_) return false;
    if (!cursor_) cursor_ = statement(sql_);
    const int rc = sqlite3_step(cursor_);
    if (rc == SQLITE_DONE) {
        // The statement lets go of the file once every row is in.
        sqlite3_reset(cursor_);
        done_ = true;
        return false;
    }
    if (rc != SQLITE_ROW) ThrowSqlite(session_->handle(), rc, session_->path.string());
    const int first = hasRowid_ ? 1 : 0;
    std::vector<Variant> row;
    row.reserve(cols_.size());
    for (size_t i = 0; i < cols_.size(); ++i) {
        const Column& c = cols_[i];
        row.push_back(ColumnVariant(cursor_, static_cast<int>(i) + first, c.typed ? &c.field : nullptr));
    }
    rows_.push_back(std::move(row));
    if (hasRowid_) {
        rowids_.push_back(sqlite3_column_int64(cursor_, 0));
        rowPos_[rowids_.back()] = static_cast<long>(rows_.size()) - 1;
    }
    return true;
}

void Recordset::readTo(long pos) {
    requireSession();
    while (static_cast<long>(rows_.size()) <= pos && readRow()) {
    }
}

void Recordset::readAll() {
    requireSession();
    while (readRow()) {
    }
}

// The position of a matched row, once the rows read reach it.
long Recordset::positionOf(Match& m) {
    if (m.pos < 0 && hasRowid_) {
        if (!rowPosValid_) {
            rowPos_.clear();
            for (size_t r = 0; r < rowids_.size(); ++r) rowPos_[rowids_[r]] = static_cast<long>(r);
            rowPosValid_ = true;
        }
        if (auto it = rowPos_.find(m.rowid); it != rowPos_.end()) m.pos = it->second;
    }
    return m.pos;
}

// Makes a current row found beyond the rows read an ordinary position, by
// reading the rows up to it.
void Recordset::settle() {
    if (!away_) return;
    if (away_->pos >= 0) {
        readTo(away_->pos);
    } else {
        while (positionOf(*away_) < 0 && readRow()) {
        }
    }
    const long pos = away_->pos;
    away_.reset();
    if (pos < 0 || pos >= static_cast<long>(rows_.size()))
        throw JetError(err::NoCurrentRecord, "No current record.");
    pos_ = pos;
}

// Before the first change through a set whose rows are being read, reads
// them all: from then on changed rows keep their places and added rows show
// at the end, whatever the statement would now give.
void Recordset::materialize() {
    if (!started() || !ordered_) return;
    settle();
    readAll();
    ordered_ = false;
    forgetSearches();
}

void Recordset::forgetSearches() {
    for (auto& [criteria, s] : searches_) sqlite3_reset(s.st);
    searches_.clear();
    lastSearch_ = nullptr;
    lastIndex_ = -1;
    count_ = -1;
}

bool Recordset::Eof() {
    if (away_ || currentDeleted_) return false;
    readTo(pos_);
    return pos_ >= static_cast<long>(rows_.size());
}

bool Recordset::Bof() {
    if (away_ || currentDeleted_) return false;
    readTo(0);
    return rows_.empty() || pos_ < 0;
}

long Recordset::RecordCount() {
    requireSession();
    if (done_) return static_cast<long>(rows_.size());
    if (count_ < 0) {
        sqlite3_stmt* st = statement("SELECT count(*) FROM (" + sql_ + ")");
        const int rc = sqlite3_step(st);
        if (rc != SQLITE_ROW) ThrowSqlite(session_->handle(), rc, session_->path.string());
        count_ = static_cast<long>(sqlite3_column_int64(st, 0));
        sqlite3_reset(st);
    }
    return count_;
}

void Recordset::MoveFirst() {
    readTo(0);
    if (rows_.empty()) throw JetError(err::NoCurrentRecord, "No current record.");
    mode_ = Mode::None;
    away_.reset();
    currentDeleted_ = false;
    lastIndex_ = -1;
    pos_ = 0;
}

void Recordset::MoveLast() {
    readAll();
    if (rows_.empty()) throw JetError(err::NoCurrentRecord, "No current record.");
    mode_ = Mode::None;
    away_.reset();
    currentDeleted_ = false;
    lastIndex_ = -1;
    pos_ = static_cast<long>(rows_.size()) - 1;
}

void Recordset::MoveNext() {
    if (Eof()) throw JetError(err::NoCurrentRecord, "No current record.");
    mode_ = Mode::None;
    settle();
    lastIndex_ = -1;
    // After a Delete the position already names the row that followed.
    if (currentDeleted_)
        currentDeleted_ = false;
    else
        ++pos_;
    readTo(pos_);
}

void Recordset::MovePrevious() {
    if (Bof()) throw JetError(err::NoCurrentRecord, "No current record.");
    mode_ = Mode::None;
    settle();
    lastIndex_ = -1;
    currentDeleted_ = false;
    --pos_;
}

Recordset::Search& Recordset::search(std::string_view criteria) {
    requireSession();
    auto known = findSql_.find(criteria);
    if (known == findSql_.end()) known = findSql_.emplace(std::string(criteria), findSql(criteria)).first;
    auto it = searches_.find(known->second);
    if (it == searches_.end()) {
        Search s;
        s.st = statement(known->second);
        it = searches_.emplace(known->second, std::move(s)).first;
    }
    return it->second;
}

// The statement that gives the matches of the criteria in the set's order:
// row id (or position) first, then the set's columns.
std::string Recordset::findSql(std::string_view criteria) const {
    const std::string where = RewriteJetExpression(criteria);
    std::string sql;
    if (hasRowid_) {
        // The criteria join the set's statement, so the engine picks the
        // matches by index where it can and gives them in the set's order.
        sql = "SELECT * FROM (" + sql_ + ") WHERE (" + where + ")";
    } else {
        // Rows without an identity are numbered in the set's order; their
        // texts compare without regard to case, as the engine's do.
        std::string names, fields;
        for (size_t i = 0; i < cols_.size(); ++i) {
            const std::string name = QuoteName("jet$c" + std::to_string(i));
            names += (i ? ", " : "") + name;
            fields += ", " + name + " COLLATE NOCASE AS " + QuoteName(cols_[i].name);
        }
        sql = "WITH " + QuoteName("jet$set") + "(" + names + ") AS (" + sql_ +
              ") SELECT * FROM (SELECT row_number() OVER () - 1 AS " + QuoteName("jet$pos") + fields +
              " FROM " + QuoteName("jet$set") + ") WHERE (" + where + ")";
    }
    return sql;
}

// Reads the next match of a search; false when there is none. Once the set
// has changed, every match is read at once and put in the order of the
// positions the set now shows.
bool Recordset::stepSearch(Search& s) {
    if (s.done) return false;
    sqlite3* db = session_->handle();
    const int first = 1;
    const size_t before = s.found.size();
    for (;;) {
        const int rc = sqlite3_step(s.st);
        if (rc == SQLITE_DONE) {
            sqlite3_reset(s.st);
            s.done = true;
            break;
        }
        if (rc != SQLITE_ROW) ThrowSqlite(db, rc, session_->path.string());
        Match m;
        if (hasRowid_)
            m.rowid = sqlite3_column_int64(s.st, 0);
        else
            m.pos = static_cast<long>(sqlite3_column_int64(s.st, 0));
        if (!ordered_) {
            // Only rows the set holds count; their values are in rows_.
            if (positionOf(m) >= 0) s.found.push_back(std::move(m));
            continue;
        }
        if (done_ && positionOf(m) < 0) continue;  // a row the set did not have when it was read
        m.values.reserve(cols_.size());
        for (size_t i = 0; i < cols_.size(); ++i) {
            const Column& c = cols_[i];
            m.values.push_back(
                ColumnVariant(s.st, static_cast<int>(i) + first, c.typed ? &c.field : nullptr));
        }
        s.found.push_back(std::move(m));
        return true;
    }
    if (!ordered_) {
        std::sort(s.found.begin(), s.found.end(),
                  [](const Match& a, const Match& b) { return a.pos < b.pos; });
    }
    return s.found.size() > before;
}

// True when the search has an i-th match, reading as far as needed.
bool Recordset::matchAt(Search& s, size_t i) {
    while (s.found.size() <= i)
        if (!stepSearch(s)) return false;
    return true;
}

void Recordset::moveTo(Search& s, long index) {
    noMatch_ = index < 0;
    if (noMatch_) return;
    Match& m = s.found[static_cast<size_t>(index)];
    const long pos = positionOf(m);
    if (pos >= 0 && pos < static_cast<long>(rows_.size())) {
        away_.reset();
        pos_ = pos;
    } else {
        away_ = m;
    }
    currentDeleted_ = false;
    lastSearch_ = &s;
    lastIndex_ = index;
}

void Recordset::FindFirst(std::string_view criteria) {
    mode_ = Mode::None;
    Search& s = search(criteria);
    moveTo(s, matchAt(s, 0) ? 0 : -1);
}

void Recordset::FindLast(std::string_view criteria) {
    mode_ = Mode::None;
    Search& s = search(criteria);
    while (stepSearch(s)) {
    }
    moveTo(s, static_cast<long>(s.found.size()) - 1);
}

void Recordset::FindNext(std::string_view criteria) {
    mode_ = Mode::None;
    Search& s = search(criteria);
    if (lastIndex_ >= 0 && lastSearch_ == &s) {
        // The current row is a match of this very search: the next one follows.
        moveTo(s, matchAt(s, static_cast<size_t>(lastIndex_) + 1) ? lastIndex_ + 1 : -1);
        return;
    }
    // The first match after the current row (after a Delete, from the row
    // that followed the deleted one). Matches come in the set's order, and
    // one beyond the rows read lies after every row read.
    settle();
    readTo(pos_);  // every match before the rows read lies before the current row
    const long start = currentDeleted_ ? pos_ : pos_ + 1;
    size_t i = 0;
    for (; matchAt(s, i); ++i) {
        const long pos = positionOf(s.found[i]);
        if (pos < 0 || pos >= start) break;
    }
    moveTo(s, i < s.found.size() ? static_cast<long>(i) : -1);
}

void Recordset::FindPrevious(std::string_view criteria) {
    mode_ = Mode::None;
    Search& s = search(criteria);
    if (lastIndex_ >= 0 && lastSearch_ == &s) {
        moveTo(s, lastIndex_ - 1);
        return;
    }
    settle();
    readTo(pos_);
    const long before = pos_;  // after a Delete, pos_ names the row that followed
    long found = -1;
    for (size_t i = 0; matchAt(s, i); ++i) {
        const long pos = positionOf(s.found[i]);
        if (pos < 0 || pos >= before) break;
        found = static_cast<long>(i);
    }
    moveTo(s, found);
}

void Recordset::requireCurrent() {
    requireSession();
    if (currentDeleted_) throw JetError(err::RecordDeleted, "Record is deleted.");
    if (away_) return;
    readTo(pos_);
    if (pos_ < 0 || pos_ >= static_cast<long>(rows_.size()))
        throw JetError(err::NoCurrentRecord, "No current record.");
}

const std::vector<Variant>& Recordset::currentRow() const {
    return away_ ? away_->values : rows_[pos_];
}

int64_t Recordset::currentRowid() const {
    return away_ ? away_->rowid : rowids_[pos_];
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
    return currentRow()[i];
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
    requireSession();
    if (!Updatable()) throw JetError(err::ReadOnly, "Cannot update. Database or object is read-only.");
    std::fill(buffer_.begin(), buffer_.end(), Variant::null());
    std::fill(dirty_.begin(), dirty_.end(), false);
    mode_ = Mode::Add;
}

void Recordset::Edit() {
    if (!Updatable()) throw JetError(err::ReadOnly, "Cannot update. Database or object is read-only.");
    requireCurrent();
    buffer_ = currentRow();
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
        insertStmt_ = statement(n ? "INSERT INTO " + target + " (" + names + ") VALUES (" + marks + ")"
                                  : "INSERT INTO " + target + " DEFAULT VALUES");
        insertMask_ = dirty_;
    }
    sqlite3_stmt* st = insertStmt_;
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
    // A set not read yet meets the row when it reads; one already read shows
    // it at its end.
    if (!done_) return;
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
            updateStmt_ = statement("UPDATE " + QuoteName(baseSchema_) + "." + QuoteName(baseTable_) +
                                    " SET " + set + " WHERE _rowid_ = ?");
            updateMask_ = dirty_;
        }
        sqlite3_stmt* st = updateStmt_;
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
    materialize();
    forgetSearches();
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
    materialize();
    forgetSearches();
    sqlite3_stmt* st = statement("DELETE FROM " + QuoteName(baseSchema_) + "." + QuoteName(baseTable_) +
                                 " WHERE _rowid_ = ?");
    sqlite3_bind_int64(st, 1, rowids_[pos_]);
    int rc = sqlite3_step(st);
    sqlite3_reset(st);
    if (rc != SQLITE_DONE) ThrowSqlite(session_->handle(), rc, session_->path.string());
    rows_.erase(rows_.begin() + pos_);
    rowids_.erase(rowids_.begin() + pos_);
    rowPosValid_ = false;
    currentDeleted_ = true;
}

}  // namespace orvi::jet
