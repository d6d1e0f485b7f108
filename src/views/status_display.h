#pragma once

#include <string>
#include <vector>

namespace halvane {

class Canvas;

// Clears the main window and writes the status lines from line 1 on, one
// character width from the left edge.
void drawStatus(Canvas& canvas, const std::vector<std::string>& lines, int charWidth,
                int lineHeight);

} // namespace halvane
