// A record set over a table, a saved query or an SQL text: rows are read
// when first needed and kept; a set whose columns come from one table can
// add, edit and delete rows of that table. Fields are found by name without
// regard to case; values cross as orvi::Variant and are checked against the
// field's type when written.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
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

    bool Eof();
    bool Bof();
    long RecordCount();
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();

    // Moves to the first (next) row for which the criteria, an expression in
    // the engine's syntax over the set's field names, is true; NoMatch tells
    // when none is, and the position then stays.
    void FindFirst(std::string_view criteria);
    void FindNext(std::string_view criteria);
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

    Recordset(std::shared_ptr<detail::Session> s, std::string sql);
    void load();
    void requireCurrent();
    bool find(std::string_view criteria, long start);
    void insertRow();
    void updateRow();

    std::shared_ptr<detail::Session> session_;
    std::string sql_;
    bool hasRowid_ = false;
    std::string baseSchema_, baseTable_;
    std::vector<Column> cols_;
    std::vector<std::vector<Variant>> rows_;
    std::vector<int64_t> rowids_;
    bool loaded_ = false;
    long pos_ = 0;
    bool currentDeleted_ = false;
    bool noMatch_ = false;
    Mode mode_ = Mode::None;
    std::vector<Variant> buffer_;
    std::vector<bool> dirty_;
    std::vector<bool> insertMask_;
    StatementHandle insertStmt_;
};

}  // namespace orvi::jet
