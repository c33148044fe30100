// The data control of a list form: a database file and a record source (a
// select statement, a saved query or a table) whose rows a bound grid shows.
//
// Refresh reads the record source's key set: the key of every row, in the
// source's order. Order and membership then hold until the next Refresh, as
// in a dynaset; the values of the rows are read by key a page at a time into
// a small cache, so that a long list costs only the pages in view, and no
// statement stays open between pages. The source names the table its edits
// go to and that table's key columns, which it selects (usually into hidden
// grid columns); an edit is written to that table by key at once.
#pragma once

#include <QWidget>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/jet/Database.h"
#include "platform/variant/Variant.h"

namespace orvi::forms {

class DataControl : public QWidget {
    Q_OBJECT
public:
    explicit DataControl(QWidget* parent = nullptr);
    ~DataControl() override;

    const std::string& DatabaseName() const { return databaseName_; }
    void SetDatabaseName(std::string path);
    const std::string& RecordSource() const { return recordSource_; }
    void SetRecordSource(std::string source);
    // The table edits are written to and its key columns, by the names the
    // record source gives them.
    void SetBaseTable(std::string table, std::vector<std::string> keyColumns);

    // Opens the database when it is not open (or another was named) and reads
    // the record source's key set anew. Raises the engine's error; the rows
    // are then none.
    void Refresh();
    // The open database (opened when needed).
    jet::Database& Database();
    // Lets go of the database file, so that a closed form does not hold it;
    // the rows read stay, and the file is opened again when next needed.
    void Close();
    // Runs an action statement on the database, failing on error.
    long Execute(std::string_view sql);
    // A record set over the record source, read now.
    jet::Recordset OpenRecordset();

    // The rows and fields of the record source since the last Refresh.
    int RowCount() const { return static_cast<int>(keys_.size()); }
    int FieldCount() const { return static_cast<int>(fields_.size()); }
    std::string FieldName(int field) const;
    bool FieldIsBoolean(int field) const;
    // A field of the base table (not a key): an edit of it can be written.
    bool FieldWritable(int field) const;
    // False once the row is no longer in its table.
    bool RowExists(int row);
    Variant Value(int row, int field);

    // Writes a value into the field of one row, or of rows first to last in
    // one statement; raises the engine's error and then changes nothing.
    void SetValue(int row, int field, const Variant& value);
    void SetValues(int firstRow, int lastRow, int field, const Variant& value);
    // Deletes the row from its table; the list keeps its place until Refresh.
    void DeleteRow(int row);

    // Rows whose values the cache holds now, and the most it held since Refresh.
    int RowsHeld() const;
    int PeakRowsHeld() const { return peakHeld_; }
    static constexpr int kPageRows = 64;
    static constexpr int kPagesKept = 6;

signals:
    // The rows were read anew (Refresh); the bound grid starts over.
    void Refreshed();
    // Values of rows first to last may have changed.
    void RowsChanged(int first, int last);

private:
    struct Field {
        std::string name;
        bool boolean = false;
        std::string baseColumn;  // the base table's column, empty when not writable
    };
    struct Page {
        int number;
        std::vector<std::vector<Variant>> rows;
        std::vector<bool> present;
    };
    std::string sourceSql() const;
    Page& page(int number);
    void dropPages();
    std::string keyCondition(int firstRow, int lastRow) const;
    std::string rowCondition(int row) const;

    std::string databaseName_, recordSource_, baseTable_;
    std::vector<std::string> keyNames_;
    jet::Database db_;
    std::string openPath_;

    // From the last Refresh.
    std::vector<Field> fields_;
    std::vector<std::string> keyExprs_, keyBaseColumns_;
    std::string fetchSql_;           // select list and keys FROM ..., a key condition to append
    bool paged_ = false;             // false: the rows are read whole (a source that cannot be split)
    std::vector<std::string> keys_;  // each row's key as SQL text
    std::list<Page> pages_;          // most recently used first
    int peakHeld_ = 0;
};

// Closes the data controls of the form and of the forms it holds (see
// DataControl::Close): the form's unload, once it no longer shows its rows.
void CloseDataControls(QWidget* form);

}  // namespace orvi::forms
