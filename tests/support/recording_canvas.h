/*
 * Turns drawing calls into text, so that a test can compare a painted view with the lines it
 * expects. Each override appends one string to a shared list in call order: a keyword, then any
 * points as "x,y", then any brush or colour as the last word. Tests rely on that shape, since they
 * pick lines by their keyword and cut the colour off at the last space.
 */
#pragma once

#include "views/canvas.h"

#include <string>
#include <vector>

namespace halvane::test {

// A colour as the recording writes it: "#red.green.blue". Appended piece by
// piece: GCC 12 at -O3 reports a false -Wrestrict on a chain of operator+.
inline std::string colourName(Rgb c) {
    // The dots keep unpadded numbers apart: 1, 23, 4 gives "#1.23.4" and 12, 3, 4 gives "#12.3.4".
    std::string name = "#";
    name += std::to_string(c.red);
    name += '.';
    name += std::to_string(c.green);
    name += '.';
    name += std::to_string(c.blue);
    return name;
}

// Records every primitive as one readable line, for example
// "rect 0,0 8,8 Stone", "line 4,4 104,29", "route 4,4 9,9 #38.38.255" or
// "thin 0,0 9,9 #255.220.0".
class RecordingCanvas : public Canvas {
public:
    // Grows with each call and is never emptied here: clear() adds a line like the others, so a
    // canvas painted twice holds both pictures.
    std::vector<std::string> drawn;

    void clear(Brush brush) override { drawn.push_back("clear " + name(brush)); }
    void rectangle(Point topLeft, Point bottomRight, Brush brush) override {
        drawn.push_back("rect " + at(topLeft) + " " + at(bottomRight) + " " + name(brush));
    }
    void line(Point from, Point to) override { drawn.push_back("line " + at(from) + " " + at(to)); }
    void colourLine(Point from, Point to, Rgb colour) override {
        drawn.push_back("route " + at(from) + " " + at(to) + " " + name(colour));
    }
    void boldLine(Point from, Point to, Rgb colour) override {
        drawn.push_back("bold " + at(from) + " " + at(to) + " " + name(colour));
    }
    void polygon(const std::array<Point, 4>& corners, Brush brush) override {
        std::string text = "polygon";
        // The corners are written in the order given, so a test that compares the text also fixes
        // the order in which a view passes them.
        for (const Point& p : corners) {
            text.append(" ").append(at(p));
        }
        drawn.push_back(text + " " + name(brush));
    }
    void fill(const std::array<Point, 4>& corners, Rgb colour) override {
        std::string text = "fill";
        for (const Point& p : corners) {
            text.append(" ").append(at(p));
        }
        drawn.push_back(text + " " + name(colour));
    }
    void thinLine(Point from, Point to, Rgb colour) override {
        drawn.push_back("thin " + at(from) + " " + at(to) + " " + name(colour));
    }
    void text(Point where, const std::string& text) override {
        drawn.push_back("text " + at(where) + " " + text);
    }
    void setTitle(const std::string& title) override { drawn.push_back("title " + title); }

    // The recorded lines that start with the prefix.
    std::vector<std::string> only(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const std::string& d : drawn) {
            // Searching backwards from position 0 can match at the start alone. The prefix need
            // not be a whole word: "t" finds "text", "thin" and "title", and an empty prefix finds
            // every line.
            if (d.rfind(prefix, 0) == 0) {
                found.push_back(d);
            }
        }
        return found;
    }

private:
    static std::string at(Point p) { return std::to_string(p.x) + "," + std::to_string(p.y); }
    static std::string name(Rgb c) { return colourName(c); }
    static std::string name(Brush brush) {
        switch (brush) {
        case Brush::Window:
            return "Window";
        case Brush::Meadow:
            return "Meadow";
        case Brush::Stone:
            return "Stone";
        case Brush::DarkGray:
            return "DarkGray";
        case Brush::White:
            return "White";
        case Brush::LightGray:
            return "LightGray";
        case Brush::Gray:
            return "Gray";
        }
        // Reached by a value outside the cases above; without a default label, compilers can warn
        // of an enumerator left out.
        return "?";
    }
};

} // namespace halvane::test
