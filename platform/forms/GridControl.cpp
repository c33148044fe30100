/*
 * Implements the grid as a Qt table view over a GridModel. It maps the forms' numbering (header
 * row 0, data rows from 1) to model rows by subtracting one, while column numbers pass unchanged.
 * Reads go through the model, which reads the bound DataControl. Text and check writes go straight
 * to the DataControl; headers, picture, colours, alignment and drop-down lists are settings kept
 * in the model. A GridDelegate supplies combo editors and cell buttons, and the constructor turns
 * model and selection signals into the grid's own signals.
 */
#include "platform/forms/GridControl.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <algorithm>

#include "platform/forms/DataControl.h"
#include "platform/forms/GridDelegate.h"
#include "platform/forms/GridModel.h"
#include "platform/forms/Units.h"

namespace orvi::forms {

namespace {

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

}  // namespace

// The model and the delegate are parented to the grid, so they are destroyed with it. Editing
// starts switched off until SetEditable turns on the triggers.
Grid::Grid(QWidget* parent) : QTableView(parent), model_(new GridModel(this)) {
    setModel(model_);
    setItemDelegate(new GridDelegate(this));  // owned by the grid
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(18);
    horizontalHeader()->setHighlightSections(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setColumnWidth(0, twipsToPixels(300));
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { emit RowColChange(); });
    // Edited carries model rows, so one is added for handlers: model row 0 arrives as grid row 1.
    connect(model_, &GridModel::Edited, this, [this](int row, int col) { emit AfterEdit(row + 1, col); });
    // Column 1 is chosen so the current cell lands on the first field rather than the selector;
    // the min keeps column 0 when nothing is bound and the model has only the selector column.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        // The first data row is current after the rows are read, as the list forms expect.
        if (model_->rowCount() > 0) setCurrentIndex(model_->index(0, std::min(1, model_->columnCount() - 1)));
    });
}

Grid::~Grid() = default;

void Grid::SetDataSource(DataControl* data) {
    model_->Bind(data);
}

DataControl* Grid::DataSource() const {
    return model_->Data();
}

// Counts the header row as well: with 5 records Rows() is 6, and the valid rows are 0 to 5.
int Grid::Rows() const {
    return model_->rowCount() + 1;
}

int Grid::Cols() const {
    return model_->columnCount();
}

// With no current index the result is 0, which is the header row's number.
int Grid::Row() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() + 1 : 0;
}

void Grid::SetRow(int row) {
    requireRow(row);
    if (row == 0) return;
    // Row 0 is accepted but leaves the current cell as it is. The column is kept unless it is the
    // selector: a current Col of 0 moves to column 1.
    setCurrentIndex(model_->index(row - 1, std::max(Col(), 1)));
}

int Grid::Col() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.column() : 0;
}

void Grid::requireRow(int row) const {
    if (row < 0 || row >= Rows()) throw VbError(381, "Subscript out of range");
}

// Data rows read the model's display text of model row row-1. Boolean fields therefore come back
// as "-1" or "0", and combo columns come back as their shown text.
std::string Grid::TextMatrix(int row, int col) const {
    requireRow(row);
    if (col < 0 || col >= Cols()) throw VbError(381, "Subscript out of range");
    if (row == 0) return model_->HeaderText(col);
    return model_->CellText(row - 1, col);
}

void Grid::SetTextMatrix(int row, int col, const std::string& text) {
    SetCell(CellSetting::Text, row, col, Variant(text));
}

Variant Grid::Cell(CellSetting setting, int row, int col) const {
    requireRow(row);
    switch (setting) {
        case CellSetting::Text:
            return Variant(TextMatrix(row, col));
        case CellSetting::Checked: {
            // Header, selector and non-Boolean cells report 0, which is neither kChecked nor
            // kUnchecked. A Boolean cell is checked only when its text is "-1".
            if (row == 0 || col < 1 || !DataSource() || !DataSource()->FieldIsBoolean(col - 1))
                return Variant(int16_t{0});
            return Variant(static_cast<int16_t>(TextMatrix(row, col) == "-1" ? kChecked : kUnchecked));
        }
        case CellSetting::Picture:
            // One picture is shared by all data rows of column 0.
            return Variant(col == 0 && row > 0 ? model_->Picture() : std::string());
        case CellSetting::PictureAlignment:
            return Variant(static_cast<int16_t>(model_->PictureAlignment()));
        case CellSetting::BackColor: {
            // Colours are numbers as Basic writes them: red in the low byte.
            const QColor c = model_->BackColor(row - 1, col);
            // Pure red gives 255, and pure blue gives 16711680.
            return Variant(static_cast<int32_t>(c.red() | c.green() << 8 | c.blue() << 16));
        }
    }
    return Variant();
}

void Grid::SetCell(CellSetting setting, int row, int col, const Variant& value, int row2, int col2) {
    if (row2 < 0) row2 = row;
    if (col2 < 0) col2 = col;
    // Reversed bounds are swapped, so rows 3 to 1 covers rows 1 to 3.
    if (row > row2) std::swap(row, row2);
    if (col > col2) std::swap(col, col2);
    requireRow(row);
    requireRow(row2);
    DataControl* data = DataSource();
    for (int c = col; c <= col2; ++c) {
        switch (setting) {
            case CellSetting::Text:
                for (int r = row; r <= row2; ++r) {
                    // Row 0 sets header text. Data rows write field c-1 of record r-1 to the
                    // DataControl, so the selector column and an unbound grid ignore text writes.
                    if (r == 0) {
                        model_->SetHeaderText(c, value.toString());
                    } else if (c > 0 && data) {
                        data->SetValue(r - 1, c - 1, value);
                    }
                }
                break;
            case CellSetting::Checked: {
                if (c < 1 || !data) break;
                // The header row is skipped by starting at row 1. Rows 2 to 5 become one SetValues
                // call over records 1 to 4, and a single row becomes one SetValue. Any value other
                // than kChecked stores false.
                const int first = std::max(row, 1);
                if (first > row2) break;
                const Variant state(value.toInteger() == kChecked);
                if (first == row2)
                    data->SetValue(first - 1, c - 1, state);
                else
                    data->SetValues(first - 1, row2 - 1, c - 1, state);
                break;
            }
            case CellSetting::Picture:
                // Picture and alignment apply to column 0 as a whole, whatever rows are given.
                // Each call carries over the other setting's current value.
                if (c == 0) model_->SetPicture(value.toString(), model_->PictureAlignment());
                break;
            case CellSetting::PictureAlignment:
                if (c == 0) model_->SetPicture(model_->Picture(), value.toInteger());
                break;
            case CellSetting::BackColor: {
                // The Basic colour number is unpacked from the low byte up: 65280 gives green
                // (0,255,0). Only data rows take colours.
                const auto rgb = static_cast<uint32_t>(value.toLong());
                for (int r = std::max(row, 1); r <= row2; ++r)
                    model_->SetBackColor(r - 1, c,
                                         QColor((rgb >> 0) & 0xff, (rgb >> 8) & 0xff, (rgb >> 16) & 0xff));
                break;
            }
        }
    }
}

int Grid::ColAlignment(int col) const {
    return model_->Alignment(col);
}

void Grid::SetColAlignment(int col, int code) {
    model_->SetAlignment(col, code);
}

int32_t Grid::ColWidth(int col) const {
    // The width last set in twips, while the column still has it.
    const int pixels = horizontalHeader()->sectionSize(col);
    const auto it = colTwips_.find(col);
    // Returning the stored twips keeps a set width reading back as set even if pixels do not
    // convert back to the same number. Once the user resizes the column, the pixel check fails and
    // the width is measured anew.
    if (it != colTwips_.end() && twipsToPixels(it->second) == pixels) return it->second;
    return pixelsToTwips(pixels);
}

void Grid::SetColWidth(int col, int32_t twips) {
    twips = std::max<int32_t>(twips, 0);
    colTwips_[col] = twips;
    setColumnWidth(col, twipsToPixels(twips));
}

bool Grid::ColHidden(int col) const {
    return isColumnHidden(col);
}

void Grid::SetColHidden(int col, bool hidden) {
    setColumnHidden(col, hidden);
}

void Grid::AutoSize(int col, int col2) {
    if (col2 < 0) col2 = col;
    const QFontMetrics cells(font());
    const QFontMetrics header(horizontalHeader()->font());
    // Only the rows in view are measured: a long list is never read whole for it.
    const int first = std::max(rowAt(0), 0);
    int last = rowAt(viewport()->height());
    // rowAt gives -1 when no row reaches the viewport's bottom. The last row is then at most 40
    // past the first, limited by the row count.
    if (last < 0) last = std::min(model_->rowCount(), first + 40) - 1;
    for (int c = std::max(col, 0); c <= col2 && c < Cols(); ++c) {
        int width = header.horizontalAdvance(qs(model_->HeaderText(c))) + 12;
        for (int r = first; r <= last; ++r) {
            if (c > 0 && DataSource() && DataSource()->FieldIsBoolean(c - 1)) {
                width = std::max(width, 24);
                continue;
            }
            width = std::max(
                width,
                cells.horizontalAdvance(model_->data(model_->index(r, c), Qt::DisplayRole).toString()) + 10);
        }
        setColumnWidth(c, width);
    }
}

std::string Grid::ColComboList(int col) const {
    return model_->ComboText(col);
}

void Grid::SetColComboList(int col, const std::string& list) {
    model_->SetCombo(col, list);
}

void Grid::SetColEditable(int col, bool editable) {
    model_->SetColEditable(col, editable);
}

void Grid::SetEditable(bool editable) {
    model_->SetEditable(editable);
    // The model decides which cells are editable; these triggers decide how editing starts,
    // including by typing into a cell.
    setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                   QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked
                             : QAbstractItemView::NoEditTriggers);
}

int Grid::FindRow(const std::string& text, int start, int col, bool caseSensitive, bool wholeText) const {
    const QString wanted = qs(text);
    const Qt::CaseSensitivity cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // The search starts at row 0 when start is 0 or less, so the header text can match. A bad
    // column raises error 381 through TextMatrix.
    for (int r = std::max(start, 0); r < Rows(); ++r) {
        const QString cell = qs(TextMatrix(r, col));
        if (wholeText ? cell.compare(wanted, cs) == 0 : cell.contains(wanted, cs)) return r;
    }
    return -1;
}

void Grid::ShowCell(int row, int col) {
    // Rows outside the data rows are ignored and the column is clamped, so ShowCell(2, 99) scrolls
    // to the last column of model row 1.
    if (row >= 1 && row < Rows()) scrollTo(model_->index(row - 1, std::clamp(col, 0, Cols() - 1)));
}

bool Grid::IsSelected(int row) const {
    return row >= 1 && row < Rows() && selectionModel()->isRowSelected(row - 1, QModelIndex());
}

void Grid::Refresh() {
    if (DataSource()) DataSource()->Refresh();
}

void Grid::CommitEdit() {
    // Nothing happens when no editor is open. Otherwise both moves of the current index emit
    // currentChanged, so RowColChange fires twice.
    if (state() != QAbstractItemView::EditingState) return;
    // Leaving the cell commits and closes its editor.
    const QModelIndex current = currentIndex();
    setCurrentIndex(QModelIndex());
    setCurrentIndex(current);
}

void Grid::SetErrorTitle(const std::string& title) {
    model_->SetErrorTitle(title);
}

void Grid::mousePressEvent(QMouseEvent* event) {
    // The column is recorded before the base handler runs, so handlers triggered by the click
    // already see it. columnAt gives -1 outside every column.
    mouseCol_ = columnAt(static_cast<int>(event->position().x()));
    QTableView::mousePressEvent(event);
}

void Grid::mouseDoubleClickEvent(QMouseEvent* event) {
    mouseCol_ = columnAt(static_cast<int>(event->position().x()));
    emit DblClick();
    QTableView::mouseDoubleClickEvent(event);
}

void BindToHiddenData(Grid& grid, DataControl& data) {
    data.setVisible(false);
    grid.SetDataSource(&data);
}

}  // namespace orvi::forms
