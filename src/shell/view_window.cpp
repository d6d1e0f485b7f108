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
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The pointer names cities and boxes while another window is active too.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setWindowIcon(QIcon(
        QPixmap(kind == ViewKind::Truck ? picture::truckIcon.file : picture::routeIcon.file)));
    resize(150, 150);
}

// A route view and the fleet map draw in the client area less a border; a
// truck view uses all of it.
void ViewWindow::resizeEvent(QResizeEvent* event) {
    const int i = views_.lookupView(handle(), services_);
    const QSize size = event->size();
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
    }
}

void ViewWindow::paintEvent(QPaintEvent*) {
    const int i = views_.lookupView(handle(), services_);
    QPainter painter(this);
    QtCanvas canvas(painter, *this, objects_);
    switch (kind_) {
    case ViewKind::Route:
        views_.routes[i].paint(canvas, world_, statistics_);
        break;
    case ViewKind::Truck:
        views_.trucks[i].paint(canvas, world_, statistics_);
        break;
    case ViewKind::Fleet:
        views_.fleet.paint(canvas, world_, statistics_);
        break;
    }
}

int ViewWindow::index() const {
    return views_.lookupView(handle(), services_);
}

QString ViewWindow::toolTipAt(QPoint at) const {
    const Point point{at.x(), at.y()};
    const int i = index();
    switch (kind_) {
    case ViewKind::Route:
        if (const auto city = views_.routes[i].cityAt(world_, point)) {
            return QString::fromStdString(RouteView::describeCity(world_, *city));
        }
        break;
    case ViewKind::Truck:
        if (const auto box = views_.trucks[i].boxAt(point)) {
            return QString::fromStdString(views_.trucks[i].describeBox(*box));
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
    if (event->type() != QEvent::ToolTip) {
        return QWidget::event(event);
    }
    auto& help = static_cast<QHelpEvent&>(*event);
    return answerToolTip(*this, help, toolTipAt(help.pos()));
}

void ViewWindow::mousePressEvent(QMouseEvent* event) {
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
    dragFrom_ = at;
    if (kind_ == ViewKind::Truck) {
        views_.trucks[index()].turn(moved.x() * degreesPerPixel, -moved.y() * degreesPerPixel);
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
    if (event->key() == Qt::Key_Home && event->modifiers() == Qt::NoModifier) {
        resetPicture();
    } else {
        QWidget::keyPressEvent(event);
    }
}

void ViewWindow::wheelEvent(QWheelEvent* event) {
    const double notches = event->angleDelta().y() / 120.0;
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
    const int i = index();
    switch (kind_) {
    case ViewKind::Route:
        return views_.routes[i].zoom;
    case ViewKind::Truck:
        return views_.trucks[i].zoom;
    case ViewKind::Fleet:
        break;
    }
    return views_.fleet.zoom;
}

void ViewWindow::resetPicture() {
    zoom().reset();
    if (kind_ == ViewKind::Truck) {
        views_.trucks[index()].resetViewpoint();
    }
    update();
}

// Closing hides the window; Arrange shows it again.
void ViewWindow::closeEvent(QCloseEvent* event) {
    event->accept();
}

} // namespace halvane
