#include "shell/image_export.h"

#include <QAction>
#include <QPainter>
#include <QPixmap>
#include <QString>
#include <QSvgGenerator>
#include <QWidget>

namespace halvane {

namespace {

bool writeSvg(QWidget& widget, const QString& fileName) {
    QSvgGenerator svg;
    svg.setFileName(fileName);
    svg.setSize(widget.size());
    svg.setViewBox(QRect(QPoint(0, 0), widget.size()));
    svg.setTitle(widget.windowTitle());
    QPainter painter;
    if (!painter.begin(&svg)) {
        return false;
    }
    widget.render(&painter);
    return painter.end();
}

} // namespace

bool writeImage(QWidget& widget, const QString& fileName, ImageFormat format) {
    if (format == ImageFormat::Png) {
        return widget.grab().save(fileName, "PNG");
    }
    return writeSvg(widget, fileName);
}

void addExportMenu(QWidget& widget, const std::function<void(ImageFormat)>& exportAs) {
    widget.setContextMenuPolicy(Qt::ActionsContextMenu);
    for (const auto& [text, format] : {std::pair{"Export PNG ...", ImageFormat::Png},
                                       std::pair{"Export SVG ...", ImageFormat::Svg}}) {
        auto* action = new QAction(text, &widget);
        QObject::connect(action, &QAction::triggered, &widget,
                         [exportAs, f = format] { exportAs(f); });
        widget.addAction(action);
    }
}

} // namespace halvane
