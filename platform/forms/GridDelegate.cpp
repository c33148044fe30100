/*
 * Edits and draws grid cells according to the column's ComboList held in the grid's model. A
 * column with entries edits through a combo box whose items show the text and carry the stored
 * value. A column marked as a button gets a "..." box at its right edge, and a release on it emits
 * the grid's CellButtonClick. Other columns use the standard editor. Column settings are read on
 * every call, so a changed list takes effect at the next edit or paint.
 */
#include "platform/forms/GridDelegate.h"

#include <QComboBox>
#include <QMouseEvent>
#include <QPainter>

#include "platform/forms/GridControl.h"
#include "platform/forms/GridModel.h"

namespace orvi::forms {

GridDelegate::GridDelegate(Grid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

QRect GridDelegate::buttonRect(const QRect& cell) {
    // The button is square and at most 20 pixels wide: an 18-pixel-high cell gets an 18 by 18
    // button ending at the cell's right edge.
    const int w = std::min(cell.height(), 20);
    return QRect(cell.right() - w + 1, cell.top(), w, cell.height());
}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    const ComboList& list = grid_->Model().Combo(index.column());
    if (list.entries.empty()) return QStyledItemDelegate::createEditor(parent, option, index);
    auto* combo = new QComboBox(parent);  // owned by the view while it edits
    // The user can type free text only when the list began with "|".
    combo->setEditable(list.typing);
    for (const auto& [stored, shown] : list.entries)
        combo->addItem(QString::fromStdString(shown), QString::fromStdString(stored));
    return combo;
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (!combo) return QStyledItemDelegate::setEditorData(editor, index);
    const QString stored = index.data(Qt::EditRole).toString();
    // The stored value is looked up among the items' data. A value not in the list goes into the
    // edit text, which shows only when the combo is editable.
    const int at = combo->findData(stored);
    if (at >= 0)
        combo->setCurrentIndex(at);
    else
        combo->setEditText(stored);
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (!combo) return QStyledItemDelegate::setModelData(editor, model, index);
    // A listed text stores its number; a typed text is stored as typed.
    const int at = combo->findText(combo->currentText());
    model->setData(index, at >= 0 ? combo->itemData(at) : QVariant(combo->currentText()), Qt::EditRole);
}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    QStyledItemDelegate::paint(painter, option, index);
    if (!grid_->Model().Combo(index.column()).button) return;
    const QRect r = buttonRect(option.rect);
    painter->save();
    painter->fillRect(r, option.palette.button());
    painter->setPen(option.palette.buttonText().color());
    painter->drawRect(r.adjusted(0, 0, -1, -1));
    painter->drawText(r, Qt::AlignCenter, QStringLiteral("..."));
    painter->restore();
}

bool GridDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                               const QModelIndex& index) {
    // Only a release inside the button counts. It reports the grid row (model row plus one) and is
    // consumed, so the click does nothing else in the cell. The model gives button columns no edit
    // flag.
    if (event->type() == QEvent::MouseButtonRelease && grid_->Model().Combo(index.column()).button) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (buttonRect(option.rect).contains(mouse->position().toPoint())) {
            emit grid_->CellButtonClick(index.row() + 1, index.column());
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

}  // namespace orvi::forms
