// The grid control of the list forms: a table view bound to a data control
// (DataControl.h) with the grid operations the forms use. Rows and columns
// are numbered as the forms number them: row 0 is the fixed header row and
// column 0 the fixed selector column; data rows start at 1, fields at
// column 1. Widths are in twips.
//
// The user edits the columns the form makes editable (SetEditable and
// SetColEditable), by keyboard and mouse; Boolean fields show as check
// boxes. A failed write shows the engine's error under the form's error
// title, and the cell shows the stored value.
#pragma once

#include <QColor>
#include <QTableView>

class QPrinter;
#include <cstdint>
#include <map>
#include <string>

#include "platform/variant/Variant.h"

namespace orvi::forms {

class DataControl;
class GridModel;

// The settings of Cell.
enum class CellSetting { Text = 0, Picture = 3, PictureAlignment = 4, Checked = 5, BackColor = 6 };
// Check states of Cell(Checked).
inline constexpr int kChecked = 1;
inline constexpr int kUnchecked = 2;

class Grid : public QTableView {
    Q_OBJECT
public:
    explicit Grid(QWidget* parent = nullptr);
    ~Grid() override;

    // Binds the grid to the data control (the grid shows its rows from now on).
    void SetDataSource(DataControl* data);
    DataControl* DataSource() const;

    int Rows() const;
    int Cols() const;
    int FixedRows() const { return 1; }
    int FixedCols() const { return 1; }
    // The current row (0 when there is no data row); setting it makes that
    // row current.
    int Row() const;
    void SetRow(int row);
    int Col() const;
    // The column under the mouse at the last click or double click.
    int MouseCol() const { return mouseCol_; }

    // Cell text; row 0 holds the header texts.
    std::string TextMatrix(int row, int col) const;
    void SetTextMatrix(int row, int col, const std::string& text);
    Variant Cell(CellSetting setting, int row, int col) const;
    // Over one cell, or rows row to row2 and columns col to col2. Text and
    // check states are written into the bound table; a check state over
    // many rows is one statement.
    void SetCell(CellSetting setting, int row, int col, const Variant& value, int row2 = -1, int col2 = -1);

    int ColAlignment(int col) const;
    void SetColAlignment(int col, int code);
    int32_t ColWidth(int col) const;
    void SetColWidth(int col, int32_t twips);
    bool ColHidden(int col) const;
    void SetColHidden(int col, bool hidden);
    // Fits columns col to col2 (col alone when col2 is -1) to their contents
    // in view and their header.
    void AutoSize(int col, int col2 = -1);
    std::string ColComboList(int col) const;
    void SetColComboList(int col, const std::string& list);
    // Whether the user may edit the column (and, for the grid, at all).
    void SetColEditable(int col, bool editable);
    void SetEditable(bool editable);

    // The first row from start on whose text in the column holds the text
    // (or equals it, with wholeText), or -1.
    int FindRow(const std::string& text, int start, int col, bool caseSensitive, bool wholeText) const;
    void ShowCell(int row, int col);
    bool IsSelected(int row) const;
    // Reads the data control's rows anew.
    void Refresh();
    // Stores the cell the user is editing, if any, before anything else happens.
    void CommitEdit();
    // Prints the rows under the document name: on the printer named (the
    // default printer when empty), after the print dialog when asked for.
    // False when nothing was printed.
    bool PrintGrid(const std::string& docName, bool showDialog, const std::string& printerName = {});
    // Draws the rows as PrintGrid prints them, on a printer set up by the caller.
    void PrintTo(QPrinter& printer) const;

    // Title of the box that reports a failed write.
    void SetErrorTitle(const std::string& title);
    GridModel& Model() const { return *model_; }

signals:
    // The current cell changed.
    void RowColChange();
    void DblClick();
    // A cell the user edited was stored (grid row and column).
    void AfterEdit(int row, int col);
    // The button of a cell whose column list is "..." was clicked.
    void CellButtonClick(int row, int col);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void requireRow(int row) const;
    GridModel* model_;
    int mouseCol_ = -1;
    std::map<int, int32_t> colTwips_;
};

// Binds the grid to the form's data control and hides that control: a list
// form shows the rows only in its grid.
void BindToHiddenData(Grid& grid, DataControl& data);

}  // namespace orvi::forms
