/*
 * Implements the custom control widgets: click reporting for labels and images, Enter handling for
 * command buttons, and painting for lines and shapes. Line stores its ends in twips and converts
 * them to pixels twice, once to size itself to the line's bounding box in its parent and once to
 * paint. When painting it subtracts its own position, so the line lands inside the box.
 */
#include "platform/forms/Widgets.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "platform/forms/Units.h"

namespace orvi::forms {

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // The release must also fall inside the widget, so a press that is dragged off before the
    // button is let go emits no click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

Label::Label(QWidget* parent) : ClickableLabel(parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignTop);
}

CommandButton::CommandButton(QWidget* parent) : QPushButton(parent) {
    setAutoDefault(false);
}

void CommandButton::keyPressEvent(QKeyEvent* event) {
    // An auto-repeated Enter is ignored, so holding the key down clicks only once; every other
    // key, Space included, goes to QPushButton.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

Image::Image(QWidget* parent) : ClickableLabel(parent) {
    setFrameShape(QFrame::Box);
    setAlignment(Qt::AlignCenter);
    setCursor(Qt::PointingHandCursor);
}

Line::Line(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Line::setEnds(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    x1_ = x1;
    y1_ = y1;
    x2_ = x2;
    y2_ = y2;
    const int left = twipsToPixels(std::min(x1, x2));
    const int top = twipsToPixels(std::min(y1, y2));
    const int right = twipsToPixels(std::max(x1, x2));
    const int bottom = twipsToPixels(std::max(y1, y2));
    // The +1 gives a straight line a box at least one pixel wide: ends (150, 0) and (150, 300)
    // twips give left and right 10 and bottom 20, so the box is 1 by 21 pixels.
    setGeometry(left, top, right - left + 1, bottom - top + 1);
    update();
}

void Line::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const QPoint origin = pos();
    // The ends are kept in parent coordinates, so the widget's own position is subtracted to draw
    // in its local coordinates.
    painter.drawLine(QPoint(twipsToPixels(x1_), twipsToPixels(y1_)) - origin,
                     QPoint(twipsToPixels(x2_), twipsToPixels(y2_)) - origin);
}

Shape::Shape(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Shape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (fill_.isValid()) painter.fillRect(rect(), fill_);
    painter.setPen(palette().color(QPalette::WindowText));
    // The rectangle is shrunk by one pixel so that the right and bottom edges of the border fall
    // inside the widget and are not clipped.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

CommonDialog::CommonDialog(QWidget* parent) : QWidget(parent) {
    hide();
}

}  // namespace orvi::forms
