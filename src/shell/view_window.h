#pragma once

#include "views/window_base.h"

#include <QWidget>

namespace halvane {

class DrawingObjects;
class Services;
class Statistics;
class ViewSet;
class World;

// The top-level window of one route view or truck view. It finds its view by
// its handle, as every view window does, and paints through it.
class ViewWindow : public QWidget {
public:
    ViewWindow(ViewKind kind, ViewSet& views, const World& world, const Statistics& statistics,
               Services& services, const DrawingObjects& objects);

    WindowHandle handle() const { return reinterpret_cast<WindowHandle>(this); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // A truck view turns while dragged and returns to its standard viewpoint on a double-click.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // The windows come and go with the world; the user can only hide one.
    void closeEvent(QCloseEvent* event) override;

private:
    static constexpr double degreesPerPixel = 0.5;

    ViewKind kind_;
    ViewSet& views_;
    const World& world_;
    const Statistics& statistics_;
    Services& services_;
    const DrawingObjects& objects_;
    QPoint dragFrom_;
};

} // namespace halvane
