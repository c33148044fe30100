// The control kinds of the forms that Qt has no direct widget for: a command
// button, a label and an image that can be clicked, a line, a shape and the common dialog (the
// data control is in DataControl.h). The other kinds are plain Qt widgets (see Control.h).
#pragma once

#include <QColor>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <cstdint>

namespace orvi::forms {

// A label that reports a click: the left button released over it.
class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickableLabel(QWidget* parent = nullptr) : QLabel(parent) {}
signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// A label: plain text (never rich text), word-wrapped in its box, clickable.
class Label : public ClickableLabel {
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr);
};

// A command button: pressed by a click, or by Space or Enter while it has the
// focus. It is never a dialog's default button, so that Enter in another
// control of the form goes to that control's key handler only.
class CommandButton : public QPushButton {
    Q_OBJECT
public:
    explicit CommandButton(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// A picture that acts as a small button.
class Image : public ClickableLabel {
    Q_OBJECT
public:
    explicit Image(QWidget* parent = nullptr);
};

// A line from (X1, Y1) to (X2, Y2), in twips of its parent. The widget covers
// the line's bounding box and lets mouse events through.
class Line : public QWidget {
    Q_OBJECT
public:
    explicit Line(QWidget* parent = nullptr);
    int32_t x1() const { return x1_; }
    int32_t y1() const { return y1_; }
    int32_t x2() const { return x2_; }
    int32_t y2() const { return y2_; }
    void setEnds(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int32_t x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
};

// A rectangle with a border, optionally filled (the progress bar is two).
class Shape : public QWidget {
    Q_OBJECT
public:
    explicit Shape(QWidget* parent = nullptr);
    void setFill(const QColor& color) {
        fill_ = color;
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor fill_;  // invalid: not filled
};

// The common dialog control: an invisible holder of the file dialog's
// settings; the dialog itself is shown through the UI services.
class CommonDialog : public QWidget {
    Q_OBJECT
public:
    explicit CommonDialog(QWidget* parent = nullptr);
};

}  // namespace orvi::forms
