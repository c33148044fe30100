/*
 * Serves a grid's cells from a bound DataControl: model rows are its rows, model column c shows
 * field c-1, and column 0 shows only the selector picture. Column settings live in maps keyed by
 * model column and fall back to defaults when absent: alignment code 1, no list, not editable.
 * Setters emit the signals the view needs to repaint. A Refreshed signal from the data control
 * resets the model, and RowsChanged repaints those rows. User edits arrive through setData and are
 * written through DataControl::SetValue; a write that throws is reported in a message box.
 */
#include "platform/forms/GridModel.h"

#include <exception>

#include "platform/forms/CurrentUi.h"
#include "platform/forms/DataControl.h"

namespace orvi::forms {

namespace {

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

}  // namespace

ComboList ComboList::Parse(const std::string& text) {
    ComboList list;
    // "..." alone makes a button column with no entries.
    if (text == "...") {
        list.button = true;
        return list;
    }
    list.typing = !text.empty() && text.front() == '|';
    size_t start = list.typing ? 1 : 0;
    // Entries are split on "|" and empty ones are skipped. "#n;text" stores n and shows the text,
    // "#n" alone stores and shows n, and a plain entry stores and shows itself. For
    // "|#1;Yes|#2;No", typing is true and the entries are (1, Yes) and (2, No).
    while (start <= text.size() && !text.empty()) {
        const size_t bar = text.find('|', start);
        const std::string entry =
            text.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        if (!entry.empty()) {
            if (entry.front() == '#') {
                const size_t semi = entry.find(';');
                list.entries.emplace_back(
                    entry.substr(1, semi == std::string::npos ? std::string::npos : semi - 1),
                    semi == std::string::npos ? entry.substr(1) : entry.substr(semi + 1));
            } else {
                list.entries.emplace_back(entry, entry);
            }
        }
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return list;
}

std::string ComboList::TextOf(const std::string& value) const {
    // The first matching entry wins.
    for (const auto& [stored, shown] : entries)
        if (stored == value) return shown;
    return value;
}

Qt::Alignment GridAlignment(int code) {
    // Out-of-range codes become 1, left-centre. Code 7 gives horizontal[2], right, and
    // vertical[1], centre. AlignAbsolute keeps left meaning left in a right-to-left layout.
    if (code < 0 || code > 8) code = 1;
    const Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    const Qt::Alignment vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    return horizontal[code / 3] | vertical[code % 3] | Qt::AlignAbsolute;
}

GridModel::GridModel(QObject* parent) : QAbstractTableModel(parent) {}

void GridModel::Bind(DataControl* data) {
    // The reset makes the view drop every old row and column. Disconnecting the previous control
    // stops its signals from reaching this model.
    beginResetModel();
    if (data_) disconnect(data_, nullptr, this, nullptr);
    data_ = data;
    if (data_) {
        connect(data_, &DataControl::Refreshed, this, [this] {
            beginResetModel();
            endResetModel();
        });
        connect(data_, &DataControl::RowsChanged, this, [this](int first, int last) {
            emit dataChanged(index(first, 0), index(last, columnCount() - 1));
        });
    }
    endResetModel();
}

int GridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !data_ ? 0 : data_->RowCount();
}

int GridModel::columnCount(const QModelIndex& parent) const {
    // There is always one column more than the fields, for the selector, even when nothing is
    // bound.
    return parent.isValid() ? 0 : (data_ ? data_->FieldCount() : 0) + 1;
}

std::string GridModel::CellText(int row, int col) const {
    if (!data_ || col < 1) return {};
    const Variant v = data_->Value(row, col - 1);
    if (v.isNull() || v.isEmpty()) return {};
    // Any nonzero Boolean reads as "-1", which is what Cell(Checked) compares against. Combo
    // columns turn the stored value into its shown text.
    if (data_->FieldIsBoolean(col - 1)) return v.toDouble() != 0 ? "-1" : "0";
    const auto it = combos_.find(col);
    return it == combos_.end() ? v.toString() : it->second.TextOf(v.toString());
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !data_) return {};
    const int col = index.column();
    // An exception while reading any role becomes an empty value and does not escape into the
    // view's painting.
    try {
        switch (role) {
            case Qt::DisplayRole:
                if (col == 0) return qs(picture_);
                // Boolean cells show no text; their box comes from CheckStateRole.
                if (data_->FieldIsBoolean(col - 1)) return {};
                return qs(CellText(index.row(), col));
            case Qt::EditRole:
                if (col == 0) return {};
                // The edit value is the raw stored value, which the combo editor looks up among
                // its items' data.
                return qs(data_->Value(index.row(), col - 1).toString());
            case Qt::CheckStateRole:
                if (col == 0 || !data_->FieldIsBoolean(col - 1)) return {};
                return data_->Value(index.row(), col - 1).toDouble() != 0 ? Qt::Checked : Qt::Unchecked;
            case Qt::TextAlignmentRole:
                return QVariant::fromValue(col == 0 ? GridAlignment(pictureAlignment_)
                                                    : GridAlignment(Alignment(col)));
            case Qt::BackgroundRole: {
                const QColor c = BackColor(index.row(), col);
                if (c.isValid()) return c;
                return {};
            }
            default:
                return {};
        }
    } catch (const std::exception&) {
        return {};  // a row that cannot be read shows empty
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole) return qs(HeaderText(section));
    if (role == Qt::TextAlignmentRole && section > 0)
        return QVariant::fromValue(GridAlignment(Alignment(section)));
    return {};
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!index.isValid() || !data_ || index.column() == 0) return f;
    const int field = index.column() - 1;
    // A field is editable only when the grid, the column and the field all allow it. Boolean
    // fields become checkable instead, and button columns stay read-only so that a click reaches
    // the cell button.
    if (!editable_ || !ColEditable(index.column()) || !data_->FieldWritable(field)) return f;
    if (data_->FieldIsBoolean(field)) return f | Qt::ItemIsUserCheckable;
    if (Combo(index.column()).button) return f;
    return f | Qt::ItemIsEditable;
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || !data_ || index.column() == 0) return false;
    const int field = index.column() - 1;
    Variant v;
    if (role == Qt::CheckStateRole)
        v = Variant(value.value<Qt::CheckState>() == Qt::Checked);
    else if (role == Qt::EditRole)
        v = Variant(value.toString().toStdString());
    else
        return false;
    try {
        data_->SetValue(index.row(), field, v);
    } catch (const std::exception& e) {
        // The cell goes on showing what the table holds.
        CurrentUi().msgBox(e.what(), MsgButtons::OK, MsgIcon::Critical, errorTitle_);
        // The view re-reads the cell, so it shows the value the table still holds.
        emit dataChanged(index, index);
        return false;
    }
    emit Edited(index.row(), index.column());
    return true;
}

std::string GridModel::HeaderText(int col) const {
    const auto it = headers_.find(col);
    if (it != headers_.end()) return it->second;
    // A header set by code overrides the field name; the selector column's header is empty unless
    // one is set.
    if (data_ && col >= 1 && col <= data_->FieldCount()) return data_->FieldName(col - 1);
    return {};
}

void GridModel::SetHeaderText(int col, std::string text) {
    headers_[col] = std::move(text);
    emit headerDataChanged(Qt::Horizontal, col, col);
}

int GridModel::Alignment(int col) const {
    const auto it = alignments_.find(col);
    return it == alignments_.end() ? 1 : it->second;
}

void GridModel::SetAlignment(int col, int code) {
    alignments_[col] = code;
    // With no rows, index(0, col) would be invalid, so only the header is refreshed.
    if (rowCount() > 0) emit dataChanged(index(0, col), index(rowCount() - 1, col));
    emit headerDataChanged(Qt::Horizontal, col, col);
}

const ComboList& GridModel::Combo(int col) const {
    static const ComboList none;
    const auto it = combos_.find(col);
    return it == combos_.end() ? none : it->second;
}

void GridModel::SetCombo(int col, const std::string& text) {
    // The raw text is kept for ColComboList. An empty text removes the list, so the column edits
    // as plain text again.
    comboTexts_[col] = text;
    if (text.empty())
        combos_.erase(col);
    else
        combos_[col] = ComboList::Parse(text);
    if (rowCount() > 0) emit dataChanged(index(0, col), index(rowCount() - 1, col));
}

std::string GridModel::ComboText(int col) const {
    const auto it = comboTexts_.find(col);
    return it == comboTexts_.end() ? std::string() : it->second;
}

void GridModel::SetColEditable(int col, bool editable) {
    colEditable_[col] = editable;
}

bool GridModel::ColEditable(int col) const {
    const auto it = colEditable_.find(col);
    return it != colEditable_.end() && it->second;
}

void GridModel::SetEditable(bool on) {
    editable_ = on;
}

void GridModel::SetPicture(std::string picture, int alignment) {
    picture_ = std::move(picture);
    pictureAlignment_ = alignment;
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, 0));
}

void GridModel::SetBackColor(int row, int col, QColor color) {
    // Colours are keyed by model row and column and are not cleared by Bind or a refresh.
    colors_[{row, col}] = color;
    emit dataChanged(index(row, col), index(row, col));
}

QColor GridModel::BackColor(int row, int col) const {
    const auto it = colors_.find({row, col});
    return it == colors_.end() ? QColor() : it->second;
}

}  // namespace orvi::forms
