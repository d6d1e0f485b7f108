#pragma once

#include "views/window_base.h"
#include "views/zoom.h"

#include <QWidget>

#include <functional>

namespace halvane {

class DrawingObjects;
class Services;
class Statistics;
class TruckView;
class ViewSet;
class World;

// The top-level window of one route view, truck view or the fleet map. It
// finds its view by its handle, as every view window does, and paints through it.
// With a parent it is a pane of the single window instead: the fleet map, or
// the picked truck's view (which has no handle of its own).
class ViewWindow : public QWidget {
public:
    ViewWindow(ViewKind kind, ViewSet& views, const World& world, const Statistics& statistics,
               Services& services, const DrawingObjects& objects, QWidget* parent = nullptr);

    // A click on the fleet map without a drag picks the truck of the city under the pointer.
    void setPickHandler(std::function<void(int truck)> pick) { pick_ = std::move(pick); }

    WindowHandle handle() const { return reinterpret_cast<WindowHandle>(this); }
    // What the pointer at the point shows: the city under it in a route
    // view (in the fleet map with its truck and stop), the box on top in a
    // truck view; empty over nothing.
    QString toolTipAt(QPoint at) const;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // A route view and the fleet map pan while dragged, a truck view turns; a double-click or
    // Home returns the view to its standard picture.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The wheel zooms about the pointer.
    void wheelEvent(QWheelEvent* event) override;
    // The windows come and go with the world; the user can only hide one.
    void closeEvent(QCloseEvent* event) override;

private:
    static constexpr double degreesPerPixel = 0.5;
    // One notch of the wheel (120 eighths of a degree) magnifies this much.
    static constexpr double zoomPerNotch = 1.25;

    int index() const;
    // The truck view drawn: truck view `index()`, or the picked truck's.
    TruckView& truckView() const;
    // The zoom of the window's view.
    Zoom& zoom() const;
    void resetPicture();

    ViewKind kind_;
    ViewSet& views_;
    const World& world_;
    const Statistics& statistics_;
    Services& services_;
    const DrawingObjects& objects_;
    QPoint dragFrom_;
    QPoint pressedAt_;
    std::function<void(int)> pick_;
};

} // namespace halvane
