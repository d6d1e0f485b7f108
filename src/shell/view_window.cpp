/*
 * Turns the Qt events of a top-level window into calls on the route or truck view it shows.
 * Handlers look the view up by the window's handle and pick its array by kind_. The mouse, wheel
 * and key handlers change the view's zoom or viewpoint and call update(), so that a later
 * paintEvent draws the result. The picture's state lives in the view; of a drag, the window keeps
 * just the last position.
 */
#include "shell/view_window.h"

#include "shell/pictures.h"
#include "shell/qt_canvas.h"
#include "shell/tool_tip.h"
#include "views/view_set.h"

#include <QCloseEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QResizeEvent>
#include <QWheelEvent>

#include <cmath>

namespace halvane {

ViewWindow::ViewWindow(ViewKind kind, ViewSet& views, const World& world,
                       const Statistics& statistics, Services& services,
                       const DrawingObjects& objects)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      kind_(kind), views_(views), world_(world), statistics_(statistics), services_(services),
      objects_(objects) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Qt no longer erases the area before a paint, so each paint has to cover all of it, as
    // RouteView::paint does by clearing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The pointer names cities and boxes while another window is active too.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setWindowIcon(QIcon(
        QPixmap(kind == ViewKind::Route ? picture::routeIcon.file : picture::truckIcon.file)));
    resize(150, 150);
}

// A route view draws in the client area less a border; a truck view uses all of it.
void ViewWindow::resizeEvent(QResizeEvent* event) {
    const int i = views_.lookupView(handle(), services_);
    const QSize size = event->size();
    if (kind_ == ViewKind::Route) {
        // A client width of 150 leaves 142 pixels for positions, so at zoom 1 the 8-pixel mark of
        // a city at the far edge still fits.
        views_.routes[i].window.resize(size.width() - RouteView::border,
                                       size.height() - RouteView::border);
    } else {
        views_.trucks[i].window.resize(size.width(), size.height());
    }
}

void ViewWindow::paintEvent(QPaintEvent*) {
    const int i = views_.lookupView(handle(), services_);
    QPainter painter(this);
    QtCanvas canvas(painter, *this, objects_);
    if (kind_ == ViewKind::Route) {
        views_.routes[i].paint(canvas, world_, statistics_);
    } else {
        views_.trucks[i].paint(canvas, world_, statistics_);
    }
}

int ViewWindow::index() const {
    return views_.lookupView(handle(), services_);
}

QString ViewWindow::toolTipAt(QPoint at) const {
    const Point point{at.x(), at.y()};
    if (kind_ == ViewKind::Route) {
        const RouteView& view = views_.routes[index()];
        if (const auto city = view.cityAt(world_, point)) {
            return QString::fromStdString(RouteView::describeCity(world_, *city));
        }
    } else {
        const TruckView& view = views_.trucks[index()];
        if (const auto box = view.boxAt(point)) {
            return QString::fromStdString(view.describeBox(*box));
        }
    }
    // The empty text makes answerToolTip() hide a tooltip that is still showing.
    return {};
}

bool ViewWindow::event(QEvent* event) {
    // All other events must go on to QWidget::event, which dispatches them to the handlers below.
    if (event->type() != QEvent::ToolTip) {
        return QWidget::event(event);
    }
    auto& help = static_cast<QHelpEvent&>(*event);
    return answerToolTip(*this, help, toolTipAt(help.pos()));
}

void ViewWindow::mousePressEvent(QMouseEvent* event) {
    // Sets the start of a drag; without it the first move would jump by the distance from the
    // previous drag's end.
    dragFrom_ = event->position().toPoint();
}

// Dragging right turns the azimuth up; dragging down tips the truck's top
// towards the viewer, as if the drag pulled the picture round.
void ViewWindow::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) {
        return;
    }
    const QPoint at = event->position().toPoint();
    const QPoint moved = at - dragFrom_;
    // Moving the reference point makes each event apply just the step since the last one;
    // otherwise the steps would add up and the picture would outrun the pointer.
    dragFrom_ = at;
    if (kind_ == ViewKind::Route) {
        views_.routes[index()].zoom.pan(moved.x(), moved.y());
    } else {
        // A drag of 40 pixels right and 20 down passes 20 and -10 degrees.
        views_.trucks[index()].turn(moved.x() * degreesPerPixel, -moved.y() * degreesPerPixel);
    }
    update();
}

void ViewWindow::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        resetPicture();
    }
}

void ViewWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Home && event->modifiers() == Qt::NoModifier) {
        resetPicture();
    } else {
        QWidget::keyPressEvent(event);
    }
}

void ViewWindow::wheelEvent(QWheelEvent* event) {
    // Fractions of a notch count: a delta of 60 is half a notch and magnifies by the square root
    // of 1.25, about 1.118. A delta of -120 gives 0.8, which undoes one notch forward.
    const double notches = event->angleDelta().y() / 120.0;
    // A sideways scroll has no vertical delta, so there is nothing to zoom.
    if (notches == 0.0) {
        event->ignore();
        return;
    }
    const QPoint at = event->position().toPoint();
    const double by = std::pow(zoomPerNotch, notches);
    Zoom& zoom =
        kind_ == ViewKind::Route ? views_.routes[index()].zoom : views_.trucks[index()].zoom;
    zoom.zoomAt({at.x(), at.y()}, by);
    update();
}

// A route view's pan is part of its zoom, so one reset undoes both; a truck view keeps its turn
// apart from the zoom and needs a second call.
void ViewWindow::resetPicture() {
    if (kind_ == ViewKind::Route) {
        views_.routes[index()].zoom.reset();
    } else {
        views_.trucks[index()].zoom.reset();
        views_.trucks[index()].resetViewpoint();
    }
    update();
}

// Closing hides the window; Arrange shows it again.
void ViewWindow::closeEvent(QCloseEvent* event) {
    // Qt deletes a window on close only under WA_DeleteOnClose, which the constructor does not
    // set, so the object and its handle outlive the close.
    event->accept();
}

} // namespace halvane
