/*
 * Lays tabs out in wrapped rows instead of QTabBar's single scrolling row. layout() is the one
 * source of tab rectangles: it places each visible tab at its full caption width from left to
 * right, starts a new row when the next tab would overflow, and mirrors the result for right to
 * left. RowCount, RowTabRect, sizeHint, painting and clicks each call layout() afresh, so they
 * agree after any change of tabs, font or width. RowTabWidget installs this bar in place of the
 * standard one.
 */
#include "platform/forms/RowTabs.h"

#include <QMouseEvent>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <algorithm>

namespace orvi::forms {

// Eliding, scroll buttons and stretching would all work against the wrapped layout, so they are
// switched off.
RowTabBar::RowTabBar(QWidget* parent) : QTabBar(parent) {
    setElideMode(Qt::ElideNone);
    setUsesScrollButtons(false);
    setExpanding(false);
    setDrawBase(false);
}

// The base hint can be narrower than the whole caption, so the width is rebuilt from the style's
// padding around the full text width, and the larger of the two results is used.
int RowTabBar::fullWidth(int index) const {
    // The style's size of the tab less the text it measured, plus the whole text.
    QStyleOptionTab opt;
    initStyleOption(&opt, index);
    const QFontMetrics fm = fontMetrics();
    const int textWidth = fm.horizontalAdvance(tabText(index));
    const QSize content(textWidth, fm.height());
    const QSize styled = style()->sizeFromContents(QStyle::CT_TabBarTab, &opt, content, this);
    return std::max(QTabBar::tabSizeHint(index).width(), styled.width());
}

int RowTabBar::RowHeight() const {
    int h = 0;
    for (int i = 0; i < count(); ++i)
        if (isTabVisible(i)) h = std::max(h, QTabBar::tabSizeHint(i).height());
    // With no visible tab, the height falls back to one text line plus 8 pixels, so the bar still
    // keeps a row's height.
    return h > 0 ? h : fontMetrics().height() + 8;
}

int RowTabBar::availableWidth() const {
    const QWidget* owner = parentWidget();
    // Prefers the parent's width, so the hint reflects the room the bar can take rather than its
    // own current width.
    return owner ? owner->width() : width();
}

// Hidden tabs keep a null rectangle at their index, so the vector lines up with tab indexes. A tab
// wider than the bar is clamped to the bar's width. A tab wraps only when it is not first in its
// row, so an over-wide tab gets a row of its own. With width 200 and tabs 120, 90 and 60, the 90
// wraps to row 1 at x 0 and the 60 follows it at x 90.
std::vector<QRect> RowTabBar::layout(int width) const {
    std::vector<QRect> rects(count());
    const int rowHeight = RowHeight();
    int x = 0, row = 0;
    for (int i = 0; i < count(); ++i) {
        if (!isTabVisible(i)) continue;
        const int w = std::min(fullWidth(i), std::max(width, 1));
        if (x > 0 && x + w > width) {
            ++row;
            x = 0;
        }
        rects[i] = QRect(x, row * rowHeight, w, rowHeight);
        x += w;
    }
    if (layoutDirection() == Qt::RightToLeft)
        for (QRect& r : rects)
            if (!r.isNull()) r.moveLeft(width - r.right() - 1);
    return rects;
}

int RowTabBar::RowCount(int width) const {
    int rows = 0;
    for (const QRect& r : layout(width))
        if (!r.isNull()) rows = std::max(rows, r.bottom() / RowHeight() + 1);
    return rows;
}

QRect RowTabBar::RowTabRect(int index) const {
    if (index < 0 || index >= count()) return {};
    // Before the bar has a width of its own, the layout uses the available width.
    return layout(width() > 0 ? width() : availableWidth())[index];
}

QSize RowTabBar::sizeHint() const {
    const int w = availableWidth();
    // The hint is at least one row high, even with no tabs.
    return {w, std::max(RowCount(w), 1) * RowHeight()};
}

QSize RowTabBar::minimumSizeHint() const {
    // Same as sizeHint, so a layout cannot squeeze the bar below the rows it needs.
    return sizeHint();
}

void RowTabBar::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    const std::vector<QRect> rects = layout(width());
    // The current tab last, so that it is drawn over its neighbours.
    std::vector<int> order;
    for (int i = 0; i < count(); ++i)
        if (!rects[i].isNull() && i != currentIndex()) order.push_back(i);
    if (currentIndex() >= 0 && !rects[currentIndex()].isNull()) order.push_back(currentIndex());
    for (int i : order) {
        QStyleOptionTab opt;
        initStyleOption(&opt, i);
        opt.rect = rects[i];
        opt.text = DisplayedText(i);
        // Every tab is drawn as a middle tab, since its neighbours in index order may lie on
        // another row.
        opt.position = QStyleOptionTab::Middle;
        // The base bar tracks the mouse over its own single-row places.
        opt.state &= ~QStyle::State_MouseOver;
        // The shape by the style, the caption by its own rectangle: a style
        // may place the label by the bar's single-row layout.
        painter.drawControl(QStyle::CE_TabBarTabShape, opt);
        painter.drawItemText(opt.rect, Qt::AlignCenter | Qt::TextShowMnemonic, opt.palette, isTabEnabled(i),
                             opt.text, QPalette::WindowText);
    }
}

// Hit testing uses the row layout, not QTabBar's own tab positions. Only a left press on an
// enabled tab changes the current tab, and presses with other buttons are ignored so they pass on.
void RowTabBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const std::vector<QRect> rects = layout(width());
    for (int i = 0; i < count(); ++i)
        if (rects[i].contains(event->position().toPoint()) && isTabEnabled(i)) {
            setCurrentIndex(i);
            break;
        }
    event->accept();
}

// Moves and releases are accepted without calling the base bar, whose handling relies on its
// single-row positions.
void RowTabBar::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
}

void RowTabBar::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}

// Adding, removing or renaming a tab can change the number of rows, so the geometry is asked for
// again as well as repainted.
void RowTabBar::tabLayoutChange() {
    updateGeometry();
    update();
}

void RowTabBar::resizeEvent(QResizeEvent* event) {
    QTabBar::resizeEvent(event);
    // A new width can rewrap the rows, so the whole bar is repainted.
    update();
}

RowTabWidget::RowTabWidget(QWidget* parent) : QTabWidget(parent) {
    setTabBar(new RowTabBar(this));  // owned by the tab widget
}

}  // namespace orvi::forms
