#pragma once

#include "views/canvas.h"

#include <QBrush>
#include <QPen>

class QPainter;
class QWidget;

namespace halvane {

// The brushes and the pen every window draws with, made once: the route
// view's two 8 x 8 patterns (bitmaps 18 and 19), its pen and the plain fills.
class DrawingObjects {
public:
    DrawingObjects();

    const QBrush& brush(Brush brush) const;
    const QPen& routePen() const { return routePen_; }
    const QPen& outlinePen() const { return outlinePen_; }

private:
    QBrush window_;
    QBrush meadow_;
    QBrush stone_;
    QBrush darkGray_;
    QBrush white_;
    QBrush lightGray_;
    QBrush gray_;
    QPen routePen_;
    QPen outlinePen_;
};

// Draws a view's primitives on a window with Qt.
class QtCanvas : public Canvas {
public:
    QtCanvas(QPainter& painter, QWidget& window, const DrawingObjects& objects);

    void clear(Brush brush) override;
    void rectangle(Point topLeft, Point bottomRight, Brush brush) override;
    void line(Point from, Point to) override;
    void colourLine(Point from, Point to, Rgb colour) override;
    void boldLine(Point from, Point to, Rgb colour) override;
    void polygon(const std::array<Point, 4>& corners, Brush brush) override;
    void fill(const std::array<Point, 4>& corners, Rgb colour) override;
    void thinLine(Point from, Point to, Rgb colour) override;
    void text(Point at, const std::string& text) override;
    void setTitle(const std::string& title) override;

private:
    QPainter& painter_;
    QWidget& window_;
    const DrawingObjects& objects_;
};

} // namespace halvane
