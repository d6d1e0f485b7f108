#pragma once

#include "base/placement.h"
#include "views/window_base.h"
#include "views/world_projection.h"
#include "views/zoom.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace halvane {

class Canvas;
class Statistics;
class Tour;
class World;

// One truck's route of the best plan: a mark for every city whose pack the
// truck carries and the route as a chain of thick lines. It can be zoomed and
// shifted, and can show the routes of a measured route file instead.
class RouteView {
public:
    static constexpr int capacity = 128;
    // The window's client area is this much larger than the drawing size.
    static constexpr int border = 8;
    // The mark under the pointer may lie this many pixels from its centre.
    static constexpr int reach = 6;

    // Makes the window; its title will name truck `truckNumber` (from 1).
    void create(WindowSystem& windows, int truckNumber);
    // A new best plan also ends the showing of a route file.
    void copyTour(const Tour& tour);
    // Shows the routes of a measured file, each a chain of cities, with their
    // summed length, until the next copyTour.
    void showFile(std::vector<std::vector<int16_t>> tours, double length);
    bool showsFile() const { return !fileTours_.empty(); }
    // Draws nothing but the background until a best plan exists.
    void paint(Canvas& canvas, const World& world, const Statistics& statistics) const;
    std::string title() const;
    // The drawn city whose mark is nearest to the point, within `reach`.
    std::optional<int16_t> cityAt(const World& world, Point at) const;
    // What the pointer shows over a city: its number and coordinates.
    static std::string describeCity(const World& world, int16_t city);

    std::array<int16_t, capacity> cities{};
    int32_t length = 0;
    int16_t cityCount = 0;
    std::array<Placement, capacity> packs{};
    int16_t packCount = 0;
    WindowBase window;
    int16_t truckNumber = 0;
    Zoom zoom{1.0, 64.0};
    // Draws the depot as a larger red square over its mark.
    bool markDepot = false;

private:
    using Projection = WorldProjection;
    Projection projection(const World& world) const;
    // The top left of a city's mark, zoomed.
    double markX(const World& world, const Projection& p, int16_t city) const;
    double markY(const World& world, const Projection& p, int16_t city) const;
    // The cities with marks: the truck's packs, or the file's cities.
    std::vector<int16_t> markedCities() const;
    void paintFile(Canvas& canvas, const World& world, const Projection& p) const;
    void depot(Canvas& canvas, const World& world, const Projection& p) const;
    void mark(Canvas& canvas, const World& world, const Projection& p, int16_t city) const;
    void line(Canvas& canvas, const World& world, const Projection& p, int16_t a, int16_t b) const;
    // The route's legs, and under RET2DEP the leg back to its first city.
    void chain(Canvas& canvas, const World& world, const Projection& p,
               std::span<const int16_t> route) const;

    std::vector<std::vector<int16_t>> fileTours_;
    double fileLength_ = 0.0;
};

} // namespace halvane
