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

// Calls visit(word, followedByParenthesis, offset) for every word of the
// statement itself, outside quotes, brackets and parentheses; stops when it
// answers true and then returns true.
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
        if (depth == 0 && visit(word, k < sql.size() && sql[k] == '(', i)) return true;
        i = j;
    }
    return false;
}

// True when the statement itself (not a sub-select in parentheses) calls a
// total function, so that each of its rows stands for many.
bool totalsAtTop(std::string_view sql) {
    static constexpr std::string_view kTotals[] = {"COUNT", "SUM",   "AVG",         "MIN",
                                                   "MAX",   "TOTAL", "GROUP_CONCAT"};
    return anyTopLevelWord(sql, [](std::string_view word, bool call, size_t) {
        if (!call) return false;
        for (std::string_view total : kTotals)
            if (detail::EqualNoCase(word, total)) return true;
        return false;
    });
}

bool hasTopLevelWord(std::string_view sql, std::string_view wanted) {
    return anyTopLevelWord(
        sql, [&](std::string_view word, bool, size_t) { return detail::EqualNoCase(word, wanted); });
}

// The statement with the row id of its table as one more, last, column (so
// that ORDER BY 1 still names the statement's own first column); empty when
// it has no FROM of its own.
std::string withRowid(std::string_view sql) {
    size_t from = std::string_view::npos;
    anyTopLevelWord(sql, [&](std::string_view word, bool, size_t at) {
        if (!detail::EqualNoCase(word, "FROM")) return false;
        from = at;
        return true;
    });
    if (from == std::string_view::npos) return {};
    return std::string(sql.substr(0, from)) + ", _rowid_ AS " + QuoteName(kRowidColumn) + " " +
           std::string(sql.substr(from));
}

// The statement with the row id of its one table as last column, or null
// when the rows cannot be traced back to single rows of one table.
StatementHandle prepareWithRowid(sqlite3* db, std::string_view sql) {
    std::string_view rest = detail::TrimBlanks(sql);
    if (!detail::StartsWithWordNoCase(rest, "SELECT")) return nullptr;
    if (mentions(sql, "DISTINCT") || mentions(sql, "GROUP BY") || mentions(sql, "UNION") ||
        mentions(sql, " JOIN ") || totalsAtTop(sql)) {
        return nullptr;
    }
    const std::string injected = withRowid(rest);
    if (injected.empty()) return nullptr;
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
    const int n = sqlite3_column_count(st.get()) - (hasRowid_ ? 1 : 0);
    // The row id names the one table whose rows the set can change; columns
    // of other tables (sub-selects) are shown but not written.
    if (hasRowid_) {
        baseSchema_ = orEmpty(sqlite3_column_database_name(st.get(), n));
        baseTable_ = orEmpty(sqlite3_column_table_name(st.get(), n));
        if (baseTable_.empty() || baseSchema_ == "temp") {
            baseSchema_.clear();
            baseTable_.clear();
            hasRowid_ = false;
        }
    }
    for (int i = 0; i < n; ++i) {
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
        sql_ = withRowid(sql_);
        keyed_ = !hasTopLevelWord(sql_, "LIMIT");
        if (keyed_) sql_ += (hasTopLevelWord(sql_, "ORDER") ? ", " : " ORDER BY ") + QuoteName(kRowidColumn);
    }
    buffer_.assign(cols_.size(), Variant::null());
    dirty_.assign(cols_.size(), false);
    bindText_.assign(cols_.size(), std::string());
}

void Recordset::Close() {
    searches_.clear();
    findSql_.clear();
    insertStmt_ = updateStmt_ = chunkStmt_ = nullptr;
    statements_.clear();
    session_.reset();
    rows_.clear();
    rowids_.clear();
    rowPos_.clear();
    away_.reset();
    cols_.clear();
    loaded_ = false;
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

// Steps a statement to its end, handing each row to take, and lets go of it:
// a statement left half read would hold the file's state of its start, so
// that the connection saw nothing newer and could not write after another
// had.
template <typename Take>
void Recordset::runToEnd(sqlite3_stmt* st, Take take) {
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) take(st);
    sqlite3_reset(st);
    if (rc != SQLITE_DONE) ThrowSqlite(session_->handle(), rc, session_->path.string());
}

std::vector<Variant> Recordset::readValues(sqlite3_stmt* st) const {
    std::vector<Variant> row;
    row.reserve(cols_.size());
    for (size_t i = 0; i < cols_.size(); ++i) {
        const Column& c = cols_[i];
        row.push_back(ColumnVariant(st, static_cast<int>(i), c.typed ? &c.field : nullptr));
    }
    return row;
}

// Learns every row of the set: a set over one table its row ids only (the
// values come as rows are reached), any other set its rows whole.
void Recordset::loadRows() {
    if (loaded_) return;
    requireSession();
    rows_.clear();
    rowids_.clear();
    const int id = static_cast<int>(cols_.size());
    if (keyed_) {
        runToEnd(statement("SELECT " + QuoteName(kRowidColumn) + " FROM (" + sql_ + ")"),
                 [&](sqlite3_stmt* st) { rowids_.push_back(sqlite3_column_int64(st, 0)); });
        rows_.resize(rowids_.size());
    } else {
        runToEnd(statement(sql_), [&](sqlite3_stmt* st) {
            rows_.push_back(readValues(st));
            if (hasRowid_) rowids_.push_back(sqlite3_column_int64(st, id));
        });
    }
    loaded_ = true;
    rowPosValid_ = false;
}

// The values of slot `from` of a set over one table, read by row id together
// with the unread slots after it (up to kChunk, before `end`); values(k) and
// rowid(k) give the values and row id of slot k (a slot already read needs no
// row id). 3167 when the row has gone from the table.
template <typename Values, typename Rowid>
const std::vector<Variant>& Recordset::readFrom(size_t from, size_t end, Values values, Rowid rowid) {
    std::vector<Variant>& first = values(from);
    if (!first.empty()) return first;
    std::unordered_map<int64_t, std::vector<Variant>*> wanted;
    std::vector<int64_t> ids;
    for (size_t k = from; k < end && ids.size() < kChunk; ++k) {
        std::vector<Variant>& slot = values(k);
        if (!slot.empty()) continue;
        wanted[rowid(k)] = &slot;
        ids.push_back(rowid(k));
    }
    if (!chunkStmt_) {
        std::string sql = "SELECT * FROM (" + sql_ + ") WHERE " + QuoteName(kRowidColumn) + " IN (";
        for (size_t i = 0; i < kChunk; ++i) sql += i ? ", ?" : "?";
        chunkStmt_ = statement(sql + ")");
    }
    sqlite3_reset(chunkStmt_);
    sqlite3_clear_bindings(chunkStmt_);
    for (size_t i = 0; i < ids.size(); ++i) sqlite3_bind_int64(chunkStmt_, static_cast<int>(i) + 1, ids[i]);
    const int id = static_cast<int>(cols_.size());
    runToEnd(chunkStmt_, [&](sqlite3_stmt* st) {
        if (auto it = wanted.find(sqlite3_column_int64(st, id)); it != wanted.end())
            *it->second = readValues(st);
    });
    if (first.empty()) throw JetError(err::RecordDeleted, "Record is deleted.");
    return first;
}

// The values of the row at a position, read with the rows that follow it
// when they are not read yet.
const std::vector<Variant>& Recordset::rowAt(long pos) {
    return readFrom(
        static_cast<size_t>(pos), rows_.size(), [&](size_t k) -> std::vector<Variant>& { return rows_[k]; },
        [&](size_t k) { return rowids_[k]; });
}

// The values of match i of a search, read with the matches that follow it
// when they are not read yet.
const std::vector<Variant>& Recordset::matchValues(Search& s, size_t i) {
    return readFrom(
        i, s.found.size(), [&](size_t k) -> std::vector<Variant>& { return s.found[k].values; },
        [&](size_t k) { return s.found[k].rowid; });
}

// The position of a matched row once the set's rows are known; -1 before,
// or when the set does not hold it.
long Recordset::positionOf(Match& m) {
    if (m.pos < 0 && loaded_ && hasRowid_) {
        if (!rowPosValid_) {
            rowPos_.clear();
            for (size_t r = 0; r < rowids_.size(); ++r) rowPos_[rowids_[r]] = static_cast<long>(r);
            rowPosValid_ = true;
        }
        if (auto it = rowPos_.find(m.rowid); it != rowPos_.end()) m.pos = it->second;
    }
    return m.pos;
}

// Learns the set's rows and makes a current row found by a search before
// that an ordinary position.
void Recordset::settle() {
    loadRows();
    if (!away_) return;
    const long pos = positionOf(*away_);
    away_.reset();
    if (pos < 0 || pos >= static_cast<long>(rows_.size()))
        throw JetError(err::NoCurrentRecord, "No current record.");
    pos_ = pos;
}

// Before a change through a set that has been read or searched, learns its
// rows: from then on changed rows keep their places and added rows show at
// the end, whatever the statement would now give. A set not read yet meets
// the changes when it reads.
void Recordset::prepareChange() {
    if (loaded_ || away_ || !searches_.empty()) settle();
    forgetSearches();
}

void Recordset::forgetSearches() {
    searches_.clear();
    findSql_.clear();
    lastSearch_ = nullptr;
    lastIndex_ = -1;
    count_ = -1;
}

bool Recordset::Eof() {
    if (away_ || currentDeleted_) return false;
    loadRows();
    return pos_ >= static_cast<long>(rows_.size());
}

bool Recordset::Bof() {
    if (away_ || currentDeleted_) return false;
    loadRows();
    return rows_.empty() || pos_ < 0;
}

long Recordset::RecordCount() {
    requireSession();
    if (loaded_) return static_cast<long>(rows_.size());
    if (count_ < 0) {
        runToEnd(statement("SELECT count(*) FROM (" + sql_ + ")"),
                 [&](sqlite3_stmt* st) { count_ = static_cast<long>(sqlite3_column_int64(st, 0)); });
    }
    return count_;
}

void Recordset::moveToEnd(bool last) {
    loadRows();
    if (rows_.empty()) throw JetError(err::NoCurrentRecord, "No current record.");
    mode_ = Mode::None;
    away_.reset();
    currentDeleted_ = false;
    lastIndex_ = -1;
    pos_ = last ? static_cast<long>(rows_.size()) - 1 : 0;
}

void Recordset::MoveFirst() {
    moveToEnd(false);
}

void Recordset::MoveLast() {
    moveToEnd(true);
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
}

void Recordset::MovePrevious() {
    if (Bof()) throw JetError(err::NoCurrentRecord, "No current record.");
    mode_ = Mode::None;
    settle();
    lastIndex_ = -1;
    currentDeleted_ = false;
    --pos_;
}

// The matches of the criteria, found once and kept until the set changes.
// A set over one table whose rows are not known yet keeps the row ids in the
// set's order; once they are known, the positions in order.
Recordset::Search& Recordset::search(std::string_view criteria) {
    requireSession();
    if (auto known = findSql_.find(criteria); known != findSql_.end()) {
        if (auto it = searches_.find(known->second); it != searches_.end()) return it->second;
    }
    if (hasRowid_ && !keyed_) loadRows();  // a LIMIT: the rows are few and read whole
    // A set searched for ever new criteria (one per imported row) keeps only
    // the latest few.
    if (searches_.size() >= kKeptSearches) forgetSearches();
    std::string sql = findSql(criteria);
    // Each criteria runs once, so its statement is not kept; its matches are.
    const StatementHandle statement = Prepare(session_->handle(), sql);
    Search s;
    const int id = static_cast<int>(cols_.size());
    runToEnd(statement.get(), [&](sqlite3_stmt* st) {
        Match m;
        if (hasRowid_) {
            m.rowid = sqlite3_column_int64(st, 0);
            if (loaded_ && positionOf(m) < 0) return;  // a row the set did not have when it was read
        } else {
            m.pos = static_cast<long>(sqlite3_column_int64(st, id));
            if (!loaded_) m.values = readValues(st);
        }
        s.found.push_back(std::move(m));
    });
    if (loaded_) {
        std::stable_sort(s.found.begin(), s.found.end(),
                         [](const Match& a, const Match& b) { return a.pos < b.pos; });
    }
    findSql_[std::string(criteria)] = sql;
    return searches_.insert_or_assign(std::move(sql), std::move(s)).first->second;
}

// The statement that gives the matches of the criteria in the set's order:
// their row ids, or the set's columns and then the position.
std::string Recordset::findSql(std::string_view criteria) const {
    const std::string where = RewriteJetExpression(criteria);
    if (hasRowid_) {
        // The criteria join the set's statement, so the engine picks the
        // matches by index where it can and gives them in the set's order.
        // Only the row ids: an index that holds the criteria's fields then
        // answers without reading the rows.
        return "SELECT " + QuoteName(kRowidColumn) + " FROM (" + sql_ + ") WHERE (" + where + ")";
    }
    // Rows without an identity are numbered in the set's order; their texts
    // compare without regard to case, as the engine's do.
    std::string names, fields;
    for (size_t i = 0; i < cols_.size(); ++i) {
        const std::string name = QuoteName("jet$c" + std::to_string(i));
        names += name + ", ";
        fields += name + " COLLATE NOCASE AS " + QuoteName(cols_[i].name) + ", ";
    }
    return "WITH " + QuoteName("jet$set") + "(" + names.substr(0, names.size() - 2) + ") AS (" + sql_ +
           ") SELECT * FROM (SELECT " + fields + "row_number() OVER () - 1 AS " + QuoteName("jet$pos") +
           " FROM " + QuoteName("jet$set") + ") WHERE (" + where + ")";
}

// True when match i is a row the set holds (any row, while its rows are not
// known yet).
bool Recordset::holds(Search& s, long i) {
    return !loaded_ || positionOf(s.found[static_cast<size_t>(i)]) >= 0;
}

void Recordset::moveTo(Search& s, long index) {
    noMatch_ = index < 0 || index >= static_cast<long>(s.found.size());
    if (noMatch_) return;
    Match& m = s.found[static_cast<size_t>(index)];
    if (loaded_) {
        away_.reset();
        pos_ = positionOf(m);
    } else {
        // A set over one table moves the values to the current row (a search
        // that comes back to this match reads them again by row id); others
        // have them from the search only.
        if (!hasRowid_) {
            away_ = m;
        } else {
            matchValues(s, static_cast<size_t>(index));
            away_ = std::move(m);
        }
    }
    currentDeleted_ = false;
    lastSearch_ = &s;
    lastIndex_ = index;
}

void Recordset::moveToHolding(Search& s, long from, long step) {
    long i = from;
    while (i >= 0 && i < static_cast<long>(s.found.size()) && !holds(s, i)) i += step;
    moveTo(s, i);
}

void Recordset::FindFirst(std::string_view criteria) {
    mode_ = Mode::None;
    Search& s = search(criteria);
    moveToHolding(s, 0, 1);
}

void Recordset::FindLast(std::string_view criteria) {
    mode_ = Mode::None;
    Search& s = search(criteria);
    moveToHolding(s, static_cast<long>(s.found.size()) - 1, -1);
}

void Recordset::FindNext(std::string_view criteria) {
    mode_ = Mode::None;
    Search& s = search(criteria);
    long i = 0;
    if (lastIndex_ >= 0 && lastSearch_ == &s) {
        // The current row is a match of this very search: the next one follows.
        i = lastIndex_ + 1;
    } else {
        // The first match after the current row (after a Delete, from the
        // row that followed the deleted one).
        settle();
        const long start = currentDeleted_ ? pos_ : pos_ + 1;
        while (i < static_cast<long>(s.found.size()) && positionOf(s.found[i]) < start) ++i;
    }
    moveToHolding(s, i, 1);
}

void Recordset::FindPrevious(std::string_view criteria) {
    mode_ = Mode::None;
    Search& s = search(criteria);
    long i = static_cast<long>(s.found.size()) - 1;
    if (lastIndex_ >= 0 && lastSearch_ == &s) {
        i = lastIndex_ - 1;
    } else {
        settle();  // after a Delete, pos_ names the row that followed
        while (i >= 0 && (positionOf(s.found[i]) < 0 || positionOf(s.found[i]) >= pos_)) --i;
    }
    moveToHolding(s, i, -1);
}

void Recordset::requireCurrent() {
    requireSession();
    if (currentDeleted_) throw JetError(err::RecordDeleted, "Record is deleted.");
    if (away_) return;
    loadRows();
    if (pos_ < 0 || pos_ >= static_cast<long>(rows_.size()))
        throw JetError(err::NoCurrentRecord, "No current record.");
}

const std::vector<Variant>& Recordset::currentRow() {
    return away_ ? away_->values : rowAt(pos_);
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
    if (!loaded_) return;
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
    prepareChange();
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
    prepareChange();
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
