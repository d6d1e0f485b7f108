/*
 * Turns the Qt events of one window or pane into calls on a view in the shared ViewSet, and paints
 * that view through a QtCanvas. The picked truck's view is reached directly, while route and truck
 * views are looked up by the window's handle at each use. Mouse, wheel and Home change the view's
 * zoom or viewpoint and then ask for a repaint, so the state of the picture lives in the view and
 * not here.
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

// Without a parent the window gets its own frame and title buttons; with one it is a plain child
// widget.
ViewWindow::ViewWindow(ViewKind kind, ViewSet& views, const World& world,
                       const Statistics& statistics, Services& services,
                       const DrawingObjects& objects, QWidget* parent)
    : QWidget(parent, parent != nullptr
                          ? Qt::WindowFlags(Qt::Widget)
                          : Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      kind_(kind), views_(views), world_(world), statistics_(statistics), services_(services),
      objects_(objects) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Qt does not clear the background first, so the paint code has to cover the whole area
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The pointer names cities and boxes while another window is active too.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    const bool truck = kind == ViewKind::Truck || kind == ViewKind::Picked;
    setWindowIcon(QIcon(QPixmap(truck ? picture::truckIcon.file : picture::routeIcon.file)));
    resize(150, 150);
}

// A route view and the fleet map draw in the client area less a border; a
// truck view uses all of it.
void ViewWindow::resizeEvent(QResizeEvent* event) {
    const QSize size = event->size();
    // Returns before the lookup, which has no handle to go by for this pane.
    if (kind_ == ViewKind::Picked) {
        views_.picked.window.resize(size.width(), size.height());
        return;
    }
    const int i = views_.lookupView(handle(), services_);
    switch (kind_) {
    case ViewKind::Route:
        views_.routes[i].window.resize(size.width() - RouteView::border,
                                       size.height() - RouteView::border);
        break;
    case ViewKind::Truck:
        views_.trucks[i].window.resize(size.width(), size.height());
        break;
    case ViewKind::Fleet:
        views_.fleet.window.resize(size.width() - FleetMap::border,
                                   size.height() - FleetMap::border);
        break;
    case ViewKind::Picked:
        break;
    }
}

void ViewWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QtCanvas canvas(painter, *this, objects_);
    switch (kind_) {
    case ViewKind::Route:
        views_.routes[index()].paint(canvas, world_, statistics_);
        break;
    case ViewKind::Truck:
    case ViewKind::Picked:
        truckView().paint(canvas, world_, statistics_);
        break;
    case ViewKind::Fleet:
        views_.fleet.paint(canvas, world_, statistics_);
        break;
    }
}

int ViewWindow::index() const {
    // The 0 is a filler: truckView() and resizeEvent() deal with the picked view without an index.
    return kind_ == ViewKind::Picked ? 0 : views_.lookupView(handle(), services_);
}

TruckView& ViewWindow::truckView() const {
    return kind_ == ViewKind::Picked ? views_.picked : views_.trucks[index()];
}

QString ViewWindow::toolTipAt(QPoint at) const {
    const Point point{at.x(), at.y()};
    switch (kind_) {
    case ViewKind::Route:
        if (const auto city = views_.routes[index()].cityAt(world_, point)) {
            return QString::fromStdString(RouteView::describeCity(world_, *city));
        }
        break;
    case ViewKind::Truck:
    case ViewKind::Picked:
        if (const auto box = truckView().boxAt(point)) {
            return QString::fromStdString(truckView().describeBox(*box));
        }
        break;
    case ViewKind::Fleet:
        if (const auto visit = views_.fleet.visitAt(world_, point)) {
            return QString::fromStdString(FleetMap::describe(world_, *visit));
        }
        break;
    }
    return {};
}

bool ViewWindow::event(QEvent* event) {
    // Only tooltips are answered here; the rest must reach QWidget, which hands them on to the
    // handlers for mouse, keys and painting.
    if (event->type() != QEvent::ToolTip) {
        return QWidget::event(event);
    }
    auto& help = static_cast<QHelpEvent&>(*event);
    return answerToolTip(*this, help, toolTipAt(help.pos()));
}

void ViewWindow::mousePressEvent(QMouseEvent* event) {
    dragFrom_ = event->position().toPoint();
    // Stays at the press while dragFrom_ moves along with the drag, so that the release can tell a
    // click from a drag.
    pressedAt_ = dragFrom_;
}

void ViewWindow::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // A slight tremble still counts as a click: from (100, 100) to (101, 101) is a length of 2 and
    // picks, to (102, 101) is 3 and does not.
    if (kind_ != ViewKind::Fleet || !pick_ || event->button() != Qt::LeftButton ||
        (at - pressedAt_).manhattanLength() > 2) {
        return;
    }
    // A negative truck marks a visit without one, which picks nothing.
    if (const auto visit = views_.fleet.visitAt(world_, {at.x(), at.y()});
        visit && visit->truck >= 0) {
        pick_(visit->truck);
    }
}

// Dragging right turns the azimuth up; dragging down tips the truck's top
// towards the viewer, as if the drag pulled the picture round.
void ViewWindow::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) {
        return;
    }
    const QPoint at = event->position().toPoint();
    const QPoint moved = at - dragFrom_;
    // Moved on each time, so that turn() and pan() get just the step since the last event; 40
    // pixels right and 10 down turn a truck by 20 and -5 degrees.
    dragFrom_ = at;
    if (kind_ == ViewKind::Truck || kind_ == ViewKind::Picked) {
        truckView().turn(moved.x() * degreesPerPixel, -moved.y() * degreesPerPixel);
    } else {
        zoom().pan(moved.x(), moved.y());
    }
    update();
}

void ViewWindow::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        resetPicture();
    }
}

void ViewWindow::keyPressEvent(QKeyEvent* event) {
    // With modifiers, Home goes on to QWidget; Ctrl+Shift+Home is a key of the View menu.
    if (event->key() == Qt::Key_Home && event->modifiers() == Qt::NoModifier) {
        resetPicture();
    } else {
        QWidget::keyPressEvent(event);
    }
}

void ViewWindow::wheelEvent(QWheelEvent* event) {
    // One notch is 120, so 240 magnifies by 1.25 squared, 1.5625, and -120 by 0.8, which undoes a
    // notch forward. Fractions of a notch work too, as pow takes them.
    const double notches = event->angleDelta().y() / 120.0;
    // A purely sideways scroll has no vertical part and is left to the parent.
    if (notches == 0.0) {
        event->ignore();
        return;
    }
    const QPoint at = event->position().toPoint();
    const double by = std::pow(zoomPerNotch, notches);
    zoom().zoomAt({at.x(), at.y()}, by);
    update();
}

Zoom& ViewWindow::zoom() const {
    switch (kind_) {
    case ViewKind::Route:
        return views_.routes[index()].zoom;
    case ViewKind::Truck:
    case ViewKind::Picked:
        return truckView().zoom;
    case ViewKind::Fleet:
        break;
    }
    return views_.fleet.zoom;
}

void ViewWindow::resetPicture() {
    zoom().reset();
    if (kind_ == ViewKind::Truck || kind_ == ViewKind::Picked) {
        truckView().resetViewpoint();
    }
    update();
}

// Closing hides the window; Arrange shows it again.
void ViewWindow::closeEvent(QCloseEvent* event) {
    event->accept();
}

} // namespace halvane
