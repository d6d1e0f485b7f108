#include "shell/image_export.h"

#include <QAction>
#include <QPainter>
#include <QPixmap>
#include <QSaveFile>
#include <QString>
#include <QSvgGenerator>
#include <QWidget>

namespace halvane {

namespace {

bool writeSvg(QWidget& widget, QIODevice& file) {
    QSvgGenerator svg;
    svg.setOutputDevice(&file);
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

// Written beside the target and renamed over it only when complete, so a
// failed export never destroys an earlier file.
bool writeImage(QWidget& widget, const QString& fileName, ImageFormat format) {
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    const bool written =
        format == ImageFormat::Png ? widget.grab().save(&file, "PNG") : writeSvg(widget, file);
    if (!written) {
        file.cancelWriting();
    }
    return file.commit();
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
