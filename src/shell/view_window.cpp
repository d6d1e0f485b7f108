#include "shell/view_window.h"

#include "shell/pictures.h"
#include "shell/qt_canvas.h"
#include "views/view_set.h"

#include <QCloseEvent>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QResizeEvent>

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
    setWindowIcon(QIcon(
        QPixmap(kind == ViewKind::Route ? picture::routeIcon.file : picture::truckIcon.file)));
    resize(150, 150);
}

// A route view draws in the client area less a border; a truck view uses all of it.
void ViewWindow::resizeEvent(QResizeEvent* event) {
    const int i = views_.lookupView(handle(), services_);
    const QSize size = event->size();
    if (kind_ == ViewKind::Route) {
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

void ViewWindow::mousePressEvent(QMouseEvent* event) {
    dragFrom_ = event->position().toPoint();
}

// Dragging right turns the azimuth up; dragging down tips the truck's top
// towards the viewer, as if the drag pulled the picture round.
void ViewWindow::mouseMoveEvent(QMouseEvent* event) {
    if (kind_ != ViewKind::Truck || !(event->buttons() & Qt::LeftButton)) {
        return;
    }
    const QPoint at = event->position().toPoint();
    const QPoint moved = at - dragFrom_;
    dragFrom_ = at;
    views_.trucks[views_.lookupView(handle(), services_)].turn(moved.x() * degreesPerPixel,
                                                               -moved.y() * degreesPerPixel);
    update();
}

void ViewWindow::mouseDoubleClickEvent(QMouseEvent* event) {
    if (kind_ != ViewKind::Truck || event->button() != Qt::LeftButton) {
        return;
    }
    views_.trucks[views_.lookupView(handle(), services_)].resetViewpoint();
    update();
}

// Closing hides the window; Arrange shows it again.
void ViewWindow::closeEvent(QCloseEvent* event) {
    event->accept();
}

} // namespace halvane
