/*
 * Renders a widget as PNG or SVG into a memory buffer and writes the finished bytes to disk in one
 * go. The context menu only passes the chosen format to a callback, which has to call for the
 * writing itself.
 */
#include "shell/image_export.h"

#include "services/replacing_file.h"

#include <QAction>
#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QString>
#include <QSvgGenerator>
#include <QWidget>

namespace halvane {

namespace {

bool writeSvg(QWidget& widget, QIODevice& device) {
    QSvgGenerator svg;
    svg.setOutputDevice(&device);
    svg.setSize(widget.size());
    // The view box equals the size, so one widget pixel is one SVG unit.
    svg.setViewBox(QRect(QPoint(0, 0), widget.size()));
    svg.setTitle(widget.windowTitle());
    QPainter painter;
    if (!painter.begin(&svg)) {
        return false;
    }
    widget.render(&painter);
    // Ending the painter completes the SVG, so it must happen before the caller reads the buffer.
    return painter.end();
}

} // namespace

// Drawn into memory, then saved like every other file of the workbench, so a
// failed export never destroys an earlier file.
bool writeImage(QWidget& widget, const QString& fileName, ImageFormat format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const bool drawn =
        format == ImageFormat::Png ? widget.grab().save(&buffer, "PNG") : writeSvg(widget, buffer);
    ReplacingFile file;
    if (!drawn || !file.open(QFile::encodeName(fileName).toStdString())) {
        return false;
    }
    const auto size = static_cast<std::size_t>(bytes.size());
    // Commits only after a full write; a short one returns false with the commit skipped.
    return file.write(bytes.constData(), size) == size && file.commit();
}

void addExportMenu(QWidget& widget, const std::function<void(ImageFormat)>& exportAs) {
    widget.setContextMenuPolicy(Qt::ActionsContextMenu);
    for (const auto& [text, format] : {std::pair{"Export PNG ...", ImageFormat::Png},
                                       std::pair{"Export SVG ...", ImageFormat::Svg}}) {
        auto* action = new QAction(text, &widget);
        // The callback is copied because the actions outlive this call.
        QObject::connect(action, &QAction::triggered, &widget,
                         [exportAs, f = format] { exportAs(f); });
        widget.addAction(action);
    }
}

} // namespace halvane
