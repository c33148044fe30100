/*
 * Adapts the barcode library's V1DrawTarget callbacks to a QPainter. The constructor stores this
 * as the callbacks' user pointer, and the static FillRect and DrawText cast it back to reach the
 * painter.
 */
#include "QPainterDrawTarget.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QString>
#include <algorithm>

namespace orvi {

namespace {
// 0x00BBGGRR as a colour.
QColor ColorOf(unsigned int c) {
    // Red is the low byte, so 0x000000FF is red and 0x00FF0000 is blue.
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}
}  // namespace

QPainterDrawTarget::QPainterDrawTarget(QPainter& painter, int dpiX, int dpiY)
    : painter_(painter),
      target_{this, dpiX, dpiY, &QPainterDrawTarget::FillRect, &QPainterDrawTarget::DrawText} {}

void QPainterDrawTarget::FillRect(void* user, int left, int top, int right, int bottom, unsigned int color) {
    QPainter& p = static_cast<QPainterDrawTarget*>(user)->painter_;
    // The library's right and bottom are exclusive while a QRect built from two points is
    // inclusive, so (0,0,10,10) fills 10 by 10 pixels.
    p.fillRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), ColorOf(color));
}

void QPainterDrawTarget::DrawText(void* user, const V1TextRun* run) {
    QPainter& p = static_cast<QPainterDrawTarget*>(user)->painter_;
    QFont font(QString::fromUtf8(run->face));
    // A height below 1 is raised to one pixel.
    font.setPixelSize(std::max(1, run->pixelHeight));
    font.setStretch(run->stretchPercent);
    // A weight of 0 or less keeps the font's default; others are held within Qt's 1 to 1000.
    if (run->weight > 0) font.setWeight(static_cast<QFont::Weight>(std::clamp(run->weight, 1, 1000)));
    font.setItalic(run->italic != 0);
    font.setUnderline(run->underline != 0);
    font.setStrikeOut(run->strikeout != 0);
    font.setStyleStrategy(QFont::NoAntialias);
    // Saved and restored so that the translation, rotation, clip, font and pen do not carry over
    // to later drawing.
    p.save();
    p.translate(run->x, run->y);
    // rotation counts quarter turns; for example, 1 rotates by -90 degrees, counter-clockwise on
    // the y-down device.
    p.rotate(-90.0 * run->rotation);
    // The clip is in the run's own rotated coordinates: its box from the origin.
    p.setClipRect(QRect(0, 0, run->width, run->height));
    p.setFont(font);
    p.setPen(ColorOf(run->color));
    // The baseline sits ascent pixels below the run's top.
    p.drawText(QPoint(0, run->ascent), QString::fromUtf8(run->text));
    p.restore();
}

}  // namespace orvi
