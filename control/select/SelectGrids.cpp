/*
 * Small grid operations reused by the selection forms. They are built on the grid's text matrix,
 * its column properties and a ranged SetCell. A record-source swap for the forms' data controls
 * rolls back on failure.
 */
#include "control/select/SelectGrids.h"

#include "control/data/LangText.h"
#include "control/select/SelectForms.h"
#include "platform/forms/DataControl.h"

namespace orvi {

void SetColumnHeads(forms::Grid& grid, std::span<const ColumnHead> columns) {
    for (const ColumnHead& c : columns) {
        if (c.alignment >= 0) IgnoringErrors([&] { grid.SetColAlignment(c.col, c.alignment); });
        IgnoringErrors([&] { grid.SetTextMatrix(0, c.col, LangText(c.text)); });
    }
}

void AllowEditing(forms::Grid& grid, std::initializer_list<int> cols) {
    grid.SetEditable(true);
    // Columns not listed keep their current editable state.
    for (int c : cols) grid.SetColEditable(c, true);
}

void SetColumnOfAllRows(forms::Grid& grid, forms::CellSetting setting, int col, const Variant& value) {
    // Covers rows FixedRows through Rows - 1: with 5 rows and 1 fixed row, the setting reaches
    // rows 1 to 4.
    if (grid.Rows() > grid.FixedRows()) grid.SetCell(setting, grid.FixedRows(), col, value, grid.Rows() - 1);
}

void TickAllRows(forms::Grid& grid, int col, bool ticked) {
    SetColumnOfAllRows(grid, forms::CellSetting::Checked, col,
                       Variant(static_cast<int16_t>(ticked ? forms::kChecked : forms::kUnchecked)));
}

void ShowRowPicture(forms::Grid& grid, const Variant& picture) {
    SetColumnOfAllRows(grid, forms::CellSetting::Picture, 0, picture);
    SetColumnOfAllRows(grid, forms::CellSetting::PictureAlignment, 0, Variant(int16_t{4}));
}

void RefreshWithSource(forms::DataControl& data, const std::string& source) {
    const std::string previous = data.RecordSource();
    data.SetRecordSource(source);
    try {
        data.Refresh();
    } catch (...) {
        data.SetRecordSource(previous);
        // With no previous source there is nothing to read back; the original failure is rethrown
        // either way.
        if (!previous.empty()) IgnoringErrors([&] { data.Refresh(); });
        throw;
    }
}

}  // namespace orvi
