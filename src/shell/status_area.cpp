/*
 * Paints the status lines of a world and its statistics, and explains the line under the mouse in
 * a tool tip. Painting and tool tips both build the lines afresh with statusLines() and share
 * lineHeight_, which is what makes a mouse position match the line seen there.
 */
#include "shell/status_area.h"

#include "reports/status.h"
#include "shell/qt_canvas.h"
#include "shell/tool_tip.h"
#include "views/status_display.h"
#include "views/status_tips.h"

#include <QPainter>

namespace halvane {

StatusArea::StatusArea(const World& world, const Statistics& statistics,
                       const DrawingObjects& objects, QWidget* parent)
    : QWidget(parent), world_(world), statistics_(statistics), objects_(objects),
      charWidth_(fontMetrics().averageCharWidth()), lineHeight_(fontMetrics().height()) {
    // Tells Qt not to erase the background before painting, so the painting itself has to cover
    // the whole area.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void StatusArea::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QtCanvas canvas(painter, *this, objects_);
    drawStatus(canvas, statusLines(world_, statistics_), charWidth_, lineHeight_);
}

// Handles tool tip requests only; other events must go on to QWidget, which also dispatches
// paintEvent().
bool StatusArea::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) {
        return QWidget::event(event);
    }
    auto& help = static_cast<QHelpEvent&>(*event);
    const std::vector<std::string> lines = statusLines(world_, statistics_);
    const int index = statusLineAt(help.pos().y(), lineHeight_, static_cast<int>(lines.size()));
    // A negative index means no line at that height. It must not be used as a subscript, and an
    // empty tip is passed on.
    const std::string tip = index < 0 ? std::string() : statusLineTip(lines[index]);
    return answerToolTip(*this, help, QString::fromStdString(tip));
}

} // namespace halvane
