/*
 * Carries out the drawing calls of the Canvas interface with a QPainter, taking pens and brushes
 * from a shared DrawingObjects. Each outline, line and text call sets its own pen first, so the
 * calls do not depend on what was drawn before.
 */
#include "shell/qt_canvas.h"

#include "shell/pictures.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <QWidget>

namespace halvane {

// Loads pixmaps, which Qt allows only once the application object exists, so no DrawingObjects may
// be a global built before it.
DrawingObjects::DrawingObjects()
    : window_(QColor(192, 192, 192)), meadow_(QPixmap(picture::meadow.file)),
      stone_(QPixmap(picture::stone.file)), darkGray_(QColor(64, 64, 64)), white_(Qt::white),
      lightGray_(QColor(192, 192, 192)), gray_(QColor(128, 128, 128)),
      routePen_(Qt::black, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin), outlinePen_(Qt::black) {}

const QBrush& DrawingObjects::brush(Brush brush) const {
    switch (brush) {
    case Brush::Window:
        return window_;
    case Brush::Meadow:
        return meadow_;
    case Brush::Stone:
        return stone_;
    case Brush::DarkGray:
        return darkGray_;
    case Brush::White:
        return white_;
    case Brush::LightGray:
        return lightGray_;
    case Brush::Gray:
        return gray_;
    }
    // Reached only by a value that matches no case; it keeps the function returning a valid
    // reference.
    return window_;
}

// Keeps references only: the painter, the window and the drawing objects must outlive the canvas.
QtCanvas::QtCanvas(QPainter& painter, QWidget& window, const DrawingObjects& objects)
    : painter_(painter), window_(window), objects_(objects) {}

void QtCanvas::clear(Brush brush) {
    painter_.fillRect(window_.rect(), objects_.brush(brush));
}

void QtCanvas::rectangle(Point topLeft, Point bottomRight, Brush brush) {
    painter_.setPen(objects_.outlinePen());
    painter_.setBrush(objects_.brush(brush));
    // drawRect with a one pixel pen covers one pixel more than the given width and height. From x
    // 10 to x 20 the width passed is 9 and the outline runs from 10 to 19, so bottomRight itself
    // stays outside.
    painter_.drawRect(topLeft.x, topLeft.y, bottomRight.x - topLeft.x - 1,
                      bottomRight.y - topLeft.y - 1);
}

void QtCanvas::line(Point from, Point to) {
    painter_.setPen(objects_.routePen());
    painter_.drawLine(from.x, from.y, to.x, to.y);
}

void QtCanvas::colourLine(Point from, Point to, Rgb colour) {
    // Works on a copy, which keeps the route pen's width and round ends while the shared pen stays
    // black.
    QPen pen = objects_.routePen();
    pen.setColor(QColor(colour.red, colour.green, colour.blue));
    painter_.setPen(pen);
    painter_.drawLine(from.x, from.y, to.x, to.y);
}

void QtCanvas::boldLine(Point from, Point to, Rgb colour) {
    QPen pen = objects_.routePen();
    pen.setColor(QColor(colour.red, colour.green, colour.blue));
    pen.setWidth(5);
    painter_.setPen(pen);
    painter_.drawLine(from.x, from.y, to.x, to.y);
}

void QtCanvas::polygon(const std::array<Point, 4>& corners, Brush brush) {
    QPolygon shape;
    for (const Point& p : corners) {
        shape << QPoint(p.x, p.y);
    }
    painter_.setPen(objects_.outlinePen());
    painter_.setBrush(objects_.brush(brush));
    painter_.drawPolygon(shape);
}

// Unlike polygon, takes a free colour as a solid brush; the outline is still the black outline
// pen.
void QtCanvas::fill(const std::array<Point, 4>& corners, Rgb colour) {
    QPolygon shape;
    for (const Point& p : corners) {
        shape << QPoint(p.x, p.y);
    }
    painter_.setPen(objects_.outlinePen());
    painter_.setBrush(QColor(colour.red, colour.green, colour.blue));
    painter_.drawPolygon(shape);
}

void QtCanvas::thinLine(Point from, Point to, Rgb colour) {
    // A fresh pen rather than a copy of the route pen, whose width is 2.
    painter_.setPen(QPen(QColor(colour.red, colour.green, colour.blue), 1));
    painter_.drawLine(from.x, from.y, to.x, to.y);
}

void QtCanvas::text(Point at, const std::string& text) {
    painter_.setPen(Qt::black);
    // drawText places the baseline at y, so the font's ascent is added to make the given point the
    // top left of the text.
    painter_.drawText(at.x, at.y + painter_.fontMetrics().ascent(), QString::fromStdString(text));
}

void QtCanvas::setTitle(const std::string& title) {
    const QString text = QString::fromStdString(title);
    // Sets the title only when it differs, so repeated calls with the same text cost no window
    // update.
    if (window_.windowTitle() != text) {
        window_.setWindowTitle(text);
    }
}

} // namespace halvane
