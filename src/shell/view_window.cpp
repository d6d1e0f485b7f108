#include "shell/view_window.h"

#include "shell/qt_canvas.h"
#include "views/view_set.h"

#include <QCloseEvent>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QResizeEvent>

namespace halvane {

ViewWindow::ViewWindow(ViewKind kind, ViewSet& views, const World& world,
                       const Statistics& statistics, Services& services,
                       const DrawingObjects& objects)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowMinMaxButtonsHint),
      kind_(kind), views_(views), world_(world), statistics_(statistics), services_(services),
      objects_(objects) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setWindowIcon(QIcon(QPixmap(kind == ViewKind::Route ? ":/icons/16.xpm" : ":/icons/17.xpm")));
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

void ViewWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
}

} // namespace halvane
