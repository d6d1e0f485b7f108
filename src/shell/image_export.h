#pragma once

#include <functional>

class QString;
class QWidget;

namespace halvane {

enum class ImageFormat { Png, Svg };

// Writes what the widget shows to the file: a PNG picture of its pixels, or an
// SVG drawing of what it paints. False when the file cannot be written.
bool writeImage(QWidget& widget, const QString& fileName, ImageFormat format);

// Gives the widget a context menu with "Export PNG ..." and "Export SVG ...",
// which hand their format to `exportAs`.
void addExportMenu(QWidget& widget, const std::function<void(ImageFormat)>& exportAs);

} // namespace halvane
