#include "shell/status_area.h"

#include "reports/status.h"
#include "shell/qt_canvas.h"
#include "views/status_display.h"

#include <QPainter>

namespace halvane {

StatusArea::StatusArea(const World& world, const Statistics& statistics,
                       const DrawingObjects& objects, QWidget* parent)
    : QWidget(parent), world_(world), statistics_(statistics), objects_(objects),
      charWidth_(fontMetrics().averageCharWidth()), lineHeight_(fontMetrics().height()) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void StatusArea::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QtCanvas canvas(painter, *this, objects_);
    drawStatus(canvas, statusLines(world_, statistics_), charWidth_, lineHeight_);
}

} // namespace halvane
