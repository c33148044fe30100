// A tab control whose tabs run in as many rows as their whole captions need
// within the control's width: no caption is shortened and none scrolls out of
// view. Right to left the rows run from the right. The tabs keep their
// indexes, captions and visibility as in any tab widget; only the bar's
// layout, painting and clicks are its own.
#pragma once

#include <QTabBar>
#include <QTabWidget>
#include <vector>

namespace orvi::forms {

class RowTabBar : public QTabBar {
    Q_OBJECT
public:
    explicit RowTabBar(QWidget* parent = nullptr);

    // Where the tab lies in the bar (empty for a hidden tab).
    QRect RowTabRect(int index) const;
    // The text the tab shows: its whole caption.
    QString DisplayedText(int index) const { return tabText(index); }
    // The rows the tabs take in the width (pixels).
    int RowCount(int width) const;
    int RowHeight() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void tabLayoutChange() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The rectangles of every tab laid out in rows within the width.
    std::vector<QRect> layout(int width) const;
    int fullWidth(int index) const;
    int availableWidth() const;
};

class RowTabWidget : public QTabWidget {
    Q_OBJECT
public:
    explicit RowTabWidget(QWidget* parent = nullptr);
    RowTabBar* RowBar() const { return static_cast<RowTabBar*>(tabBar()); }
};

}  // namespace orvi::forms
