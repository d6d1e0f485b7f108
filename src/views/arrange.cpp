/*
 * Computes window rectangles from the truck count, the two problem flags and the screen size,
 * without touching a window. With no truck the main window gets the whole screen, with one truck
 * the views share the lower half, and with more each truck has a column.
 */
#include "views/arrange.h"

namespace halvane {

Layout arrangeLayout(int trucks, bool routing, bool packing, int screenWidth, int screenHeight) {
    const int w = screenWidth;
    const int h = screenHeight;
    Layout layout;
    if (trucks == 0) {
        layout.main = {0, 0, w, h};
        return layout;
    }
    if (trucks == 1) {
        layout.main = {0, 0, w, h / 2};
        if (routing && packing) {
            layout.routes[0] = Rect{0, h / 2, w / 2, h / 2};
            layout.trucks[0] = Rect{w / 2, h / 2, w / 2, h / 2};
        } else if (routing) {
            layout.routes[0] = Rect{0, h / 2, w, h / 2};
        } else {
            layout.trucks[0] = Rect{0, h / 2, w, h / 2};
        }
        return layout;
    }
    // Integer division may leave a strip at the right: 1366 pixels for 4 trucks give columns of
    // 341 and 2 pixels over.
    const int column = w / trucks;
    if (routing && packing) {
        layout.main = {0, 0, w, h / 3};
        for (int i = 0; i < 4; ++i) {
            layout.routes[i] = Rect{i * column, h / 3, column, h / 3};
            // Doubling the rounded third keeps the rows flush: for a height of 800 the route row
            // ends at 532, where this one starts, while 2 * h / 3 would give 533.
            layout.trucks[i] = Rect{i * column, 2 * (h / 3), column, h / 3};
        }
        return layout;
    }
    layout.main = {0, 0, w, h / 2};
    for (int i = 0; i < 4; ++i) {
        (routing ? layout.routes : layout.trucks)[i] = Rect{i * column, h / 2, column, h / 2};
    }
    return layout;
}

} // namespace halvane
