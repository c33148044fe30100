// What the selection forms do to their bound grids: the header texts and
// alignments of the columns, the columns the user may edit, one value
// written into a column of every row, the picture of the row selectors, and
// a new record source that keeps the rows shown when it cannot be read.
#pragma once

#include <initializer_list>
#include <span>
#include <string>

#include "platform/forms/GridControl.h"

namespace orvi {

namespace forms {
class DataControl;
}

// A column's header, a language text by its number, and its alignment (-1:
// left as it is).
struct ColumnHead {
    int col;
    int alignment;
    int text;
};

// Gives each column its alignment and header text, a failing step ignored.
void SetColumnHeads(forms::Grid& grid, std::span<const ColumnHead> columns);

// Lets the user edit the grid, in those columns (and any made editable
// before).
void AllowEditing(forms::Grid& grid, std::initializer_list<int> cols);

// Writes the value into the column of every data row, in one statement;
// nothing when there is no data row.
void SetColumnOfAllRows(forms::Grid& grid, forms::CellSetting setting, int col, const Variant& value);
// Ticks (or clears) the check box of the column in every data row.
void TickAllRows(forms::Grid& grid, int col, bool ticked);

// Shows the picture, centred, in the selector column of every data row.
void ShowRowPicture(forms::Grid& grid, const Variant& picture);

// Reads the rows of the new record source. When that fails, the data control
// goes back to the source it had (and its rows, when it had one) and the
// failure is raised: the grid keeps the rows it showed.
void RefreshWithSource(forms::DataControl& data, const std::string& source);

}  // namespace orvi
