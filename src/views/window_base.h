#pragma once

#include <cstdint>

namespace halvane {

// Identifies a platform window; 0 while there is none.
using WindowHandle = std::uintptr_t;

// A route view, a truck view, or the fleet map that stands for the route views
// of a world too large for a window per truck; the single window's view of
// the picked truck.
enum class ViewKind { Route, Truck, Fleet, Picked };

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const Rect&, const Rect&) = default;
};

// The platform side of the view windows.
class WindowSystem {
public:
    virtual ~WindowSystem() = default;
    // A hidden top-level window of 150 x 150 pixels without a title.
    virtual WindowHandle createViewWindow(ViewKind kind) = 0;
    // Shows a new window minimized, without activating it.
    virtual void showViewWindow(WindowHandle handle) = 0;
    virtual void destroyViewWindow(WindowHandle handle) = 0;
    // Shows the window normally and moves it to the rectangle, in screen pixels.
    virtual void placeWindow(WindowHandle handle, const Rect& rect) = 0;
    // The window paints itself through its view.
    virtual void repaintWindow(WindowHandle handle) = 0;
};

// A view's window and the drawing size it last received.
struct WindowBase {
    WindowHandle handle = 0;
    int16_t width = 0;
    int16_t height = 0;

    bool exists() const { return handle != 0; }
    void resize(int newWidth, int newHeight) {
        width = static_cast<int16_t>(newWidth);
        height = static_cast<int16_t>(newHeight);
    }
    void destroy(WindowSystem& windows) {
        if (exists()) {
            windows.destroyViewWindow(handle);
            handle = 0;
        }
    }
    void place(WindowSystem& windows, const Rect& rect) const {
        if (exists()) {
            windows.placeWindow(handle, rect);
        }
    }
    void repaint(WindowSystem& windows) const {
        if (exists()) {
            windows.repaintWindow(handle);
        }
    }
};

} // namespace halvane
