#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace halvane {

// The fills the views and the status display paint with.
enum class Brush {
    Window,    // the main window's light gray
    Meadow,    // the route view's background pattern
    Stone,     // the route view's city marks
    DarkGray,  // the truck view's background
    White,     // a box's top face
    LightGray, // a box's side at y + dy
    Gray,      // a box's side at x + dx
};

// A plain colour, for the drawings the options add to the standard ones.
struct Rgb {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;

    friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct Point {
    int x = 0;
    int y = 0;

    friend bool operator==(const Point&, const Point&) = default;
};

// What a window draws on. The workbench paints through Qt; the tests record
// the primitives.
class Canvas {
public:
    virtual ~Canvas() = default;

    // Fills the whole drawing area.
    virtual void clear(Brush brush) = 0;
    // Filled with the brush and outlined with a thin black pen; the right and
    // bottom edges are exclusive.
    virtual void rectangle(Point topLeft, Point bottomRight, Brush brush) = 0;
    // The route pen: solid, black, 2 pixels wide.
    virtual void line(Point from, Point to) = 0;
    // The route pen in a colour: solid, 2 pixels wide.
    virtual void colourLine(Point from, Point to, Rgb colour) = 0;
    // A route singled out: solid, in the colour, 5 pixels wide.
    virtual void boldLine(Point from, Point to, Rgb colour) = 0;
    // Filled with the brush and outlined with a thin black pen.
    virtual void polygon(const std::array<Point, 4>& corners, Brush brush) = 0;
    // Filled with the colour and outlined with a thin black pen.
    virtual void fill(const std::array<Point, 4>& corners, Rgb colour) = 0;
    // A 1-pixel line in the colour.
    virtual void thinLine(Point from, Point to, Rgb colour) = 0;
    // Black text without background; (x, y) is the top left of the text cell.
    virtual void text(Point at, const std::string& text) = 0;
    virtual void setTitle(const std::string& title) = 0;
};

// Truncates toward zero; values beyond the 16-bit pixel range stick to its
// ends, and what is not a number becomes 0.
int toPixel(double v);

} // namespace halvane
