// A record set over a table, a saved query or an SQL text; a set whose
// columns come from one table can add, edit and delete rows of that table.
// Fields are found by name without regard to case; values cross as
// orvi::Variant and are checked against the field's type when written.
//
// A set over one table learns the row ids of its rows when it is first
// moved, and reads their values a few rows at a time as they are reached;
// any other set reads its rows whole. No statement stays half read between
// calls, so the connection always sees (and can write over) the file as it
// is. A search runs its criteria once as SQL over the set's own statement
// and keeps the matches, in the set's order, until the set changes (an
// Update or a Delete through it); FindNext and FindPrevious with the same
// criteria answer from them. Rows of a set over one table follow its ORDER
// BY and then the order in which they were added; rows added through a set
// already read show at its end.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/jet/Handles.h"
#include "platform/jet/Schema.h"
#include "platform/variant/Variant.h"

namespace orvi::jet {

namespace detail {
struct Session;
}

class Recordset {
public:
    Recordset();
    Recordset(Recordset&&) noexcept;
    Recordset& operator=(Recordset&&) noexcept;
    ~Recordset();

    bool IsOpen() const noexcept { return session_ != nullptr; }
    bool Updatable() const noexcept { return !baseTable_.empty(); }
    void Close();

    // After Delete the deleted row stays current (its fields raise 3167) and
    // neither Eof nor Bof is set until a move leaves it.
    bool Eof();
    bool Bof();
    // Number of rows in the set, counted without reading them.
    long RecordCount();
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();

    // Moves to the first (next, last, previous) row for which the criteria,
    // an expression in the engine's syntax over the set's field names, is
    // true; NoMatch tells when none is, and the position then stays.
    void FindFirst(std::string_view criteria);
    void FindNext(std::string_view criteria);
    void FindLast(std::string_view criteria);
    void FindPrevious(std::string_view criteria);
    bool NoMatch() const noexcept { return noMatch_; }

    void AddNew();
    void Edit();
    void Update();
    void CancelUpdate();
    void Delete();

    int FieldCount() const noexcept { return static_cast<int>(cols_.size()); }
    std::string FieldName(int i) const;
    int FieldIndex(std::string_view name) const;  // 3265 when there is none
    Variant Field(std::string_view name) { return Value(FieldIndex(name)); }
    void SetField(std::string_view name, const Variant& v) { SetValue(FieldIndex(name), v); }
    Variant Value(int i);
    void SetValue(int i, const Variant& v);

private:
    friend class Database;
    struct Column {
        std::string name;
        FieldDef field;
        bool typed = false;       // field holds the column's declared type
        std::string originTable;  // empty for an expression
        std::string originName;
        bool editable = false;  // a field of the table the set changes
    };
    enum class Mode { None, Add, Edit };

    // A row that matched a search: its position in the set (-1 while the
    // set's rows are not known), row id and, where it cannot be read by its
    // row id, its values.
    struct Match {
        long pos = -1;
        int64_t rowid = 0;
        std::vector<Variant> values;
    };
    struct Search {
        std::vector<Match> found;  // in the set's order
    };

    Recordset(std::shared_ptr<detail::Session> s, std::string sql);
    sqlite3_stmt* statement(const std::string& sql);
    template <typename Take>
    void runToEnd(sqlite3_stmt* st, Take take);
    std::vector<Variant> readValues(sqlite3_stmt* st) const;
    void requireSession() const;
    void loadRows();
    static constexpr size_t kChunk = 64;         // rows read by row id at once
    static constexpr size_t kKeptSearches = 16;  // criteria whose matches are kept
    template <typename Values, typename Rowid>
    const std::vector<Variant>& readFrom(size_t from, size_t end, Values values, Rowid rowid);
    const std::vector<Variant>& rowAt(long pos);
    const std::vector<Variant>& matchValues(Search& s, size_t i);
    long positionOf(Match& m);
    void settle();
    void prepareChange();
    void forgetSearches();
    Search& search(std::string_view criteria);
    std::string findSql(std::string_view criteria) const;
    bool holds(Search& s, long i);
    // MoveFirst (last false) and MoveLast: the first or last row of the
    // whole set; 3021 when it has none.
    void moveToEnd(bool last);
    void moveTo(Search& s, long index);
    // From match `from` on, forward (step 1) or backward (step -1), moves to
    // the first match that still holds; no match when none does.
    void moveToHolding(Search& s, long from, long step);
    void requireCurrent();
    const std::vector<Variant>& currentRow();
    void insertRow();
    void updateRow();

    std::shared_ptr<detail::Session> session_;
    std::string sql_;
    bool hasRowid_ = false;
    bool keyed_ = false;  // rows are found by row id and read as they are reached
    std::string baseSchema_, baseTable_;
    std::vector<Column> cols_;
    std::map<std::string, StatementHandle, std::less<>> statements_;  // prepared once per set, by SQL
    bool loaded_ = false;                     // the set's rows (row ids, or whole rows) are known
    std::vector<std::vector<Variant>> rows_;  // by position; empty until read
    std::vector<int64_t> rowids_;
    std::unordered_map<int64_t, long> rowPos_;  // row id -> position
    bool rowPosValid_ = false;
    std::map<std::string, std::string, std::less<>> findSql_;  // criteria as given -> its statement
    std::map<std::string, Search, std::less<>> searches_;      // by statement
    std::optional<Match> away_;           // current row found by a search before the rows were known
    const Search* lastSearch_ = nullptr;  // the current row is match lastIndex_ of this search
    long lastIndex_ = -1;
    long count_ = -1;
    long pos_ = 0;
    bool currentDeleted_ = false;
    bool noMatch_ = false;
    Mode mode_ = Mode::None;
    std::vector<Variant> buffer_;
    std::vector<bool> dirty_;
    std::vector<bool> insertMask_;
    std::vector<std::string> bindText_;
    sqlite3_stmt* insertStmt_ = nullptr;
    std::vector<bool> updateMask_;
    sqlite3_stmt* updateStmt_ = nullptr;
    sqlite3_stmt* chunkStmt_ = nullptr;
};

}  // namespace orvi::jet
