// The grid control of the list forms: a table view with the grid operations
// the forms use (row 0 and column 0 fixed).
#pragma once

#include <QTableView>

namespace orvi::forms {

class Grid : public QTableView {
    Q_OBJECT
public:
    explicit Grid(QWidget* parent = nullptr);

signals:
    // The current cell changed.
    void RowColChange();
    void DblClick();
    // A cell the user edited was stored (grid row and column).
    void AfterEdit(int row, int col);
    // The button of a cell whose column list is "..." was clicked.
    void CellButtonClick(int row, int col);
};

}  // namespace orvi::forms
