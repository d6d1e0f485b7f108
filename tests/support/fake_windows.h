/*
 * Replaces the window system in tests: each call opens no window but appends one line of text to a
 * shared log, so a test can compare which operations ran and in what order.
 */
#pragma once

#include "views/window_base.h"

#include <string>
#include <vector>

namespace halvane::test {

// Hands out handles 1, 2, 3, ... and records what is done to them, for
// example "create route 1", "place 1 0,160 213x160", "destroy 1", "repaint 2".
class FakeWindows : public WindowSystem {
public:
    // Grows in call order and is not emptied here, so a test interested only in later calls clears
    // it first.
    std::vector<std::string> calls;

    WindowHandle createViewWindow(ViewKind kind) override {
        ++last_;
        // Any kind other than Route and Truck is logged as fleet, including one added later.
        const char* name = kind == ViewKind::Route   ? "route "
                           : kind == ViewKind::Truck ? "truck "
                                                     : "fleet ";
        calls.push_back(std::string("create ") + name + std::to_string(last_));
        return last_;
    }
    void showViewWindow(WindowHandle handle) override {
        calls.push_back("show " + std::to_string(handle));
    }
    void destroyViewWindow(WindowHandle handle) override {
        // The handle is not checked or retired, so a second destroy just adds another line.
        calls.push_back("destroy " + std::to_string(handle));
    }
    void placeWindow(WindowHandle handle, const Rect& r) override {
        calls.push_back("place " + std::to_string(handle) + " " + std::to_string(r.x) + "," +
                        std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
                        std::to_string(r.height));
    }
    void repaintWindow(WindowHandle handle) override {
        calls.push_back("repaint " + std::to_string(handle));
    }

private:
    // Raised before use, so the first handle is 1; destroying a window does not free its number.
    WindowHandle last_ = 0;
};

} // namespace halvane::test
