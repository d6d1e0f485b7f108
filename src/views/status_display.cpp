/*
 * Writes the status lines on a canvas, counting from 1 so that the top stays blank: with a line
 * height of 16, the first line starts at y = 16 and the third at 48.
 */
#include "views/status_display.h"

#include "views/canvas.h"

namespace halvane {

void drawStatus(Canvas& canvas, const std::vector<std::string>& lines, int charWidth,
                int lineHeight) {
    canvas.clear(Brush::Window);
    int n = 1;
    for (const std::string& line : lines) {
        canvas.text({charWidth, n * lineHeight}, line);
        ++n;
    }
}

} // namespace halvane
