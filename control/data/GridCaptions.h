// The header captions and column layout of the grids of the item editing form
// and of the alternate keys form. Any grid with the grid operations these use
// serves: Cols and FixedCols, SetTextMatrix on header row 0, SetColAlignment
// with the grid's alignment codes (1 left-centre, 7 right-centre) and
// AutoSize of a column.
#pragma once

#include "control/data/LangText.h"

namespace orvi {

namespace detail {

template <class Grid>
void setGridCaptions(Grid& grid, std::initializer_list<int> texts, int alignment) {
    int col = 1;
    for (int text : texts) grid.SetTextMatrix(0, col++, LangText(text));
    for (int c = grid.FixedCols(); c < grid.Cols(); ++c) {
        grid.SetColAlignment(c, alignment);
        grid.AutoSize(c);
    }
}

}  // namespace detail

// Item code, name, unit, barcode and price over columns 1 to 5; every column
// that is not fixed aligned by the language and sized to its contents. A grid
// without these columns raises the grid's error.
template <class Grid>
void SetEditItemsCaptions(Grid& grid) {
    detail::setGridCaptions(grid, {14, 15, 20, 21, 22}, LangGridAlign());
}

// Business partner, item code, alternate code and alternate barcode over
// columns 1 to 4; every column that is not fixed right-aligned in both
// languages and sized to its contents.
template <class Grid>
void SetAlterItemsCaptions(Grid& grid) {
    detail::setGridCaptions(grid, {10, 14, 23, 24}, 7);
}

}  // namespace orvi
