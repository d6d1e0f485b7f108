#pragma once

#include "base/placement.h"
#include "views/window_base.h"

#include <array>
#include <cstdint>
#include <string>

namespace halvane {

class Canvas;
class Statistics;
class Tour;
class World;

// One truck's route of the best plan: a mark for every city whose pack the
// truck carries and the route as a chain of thick lines.
class RouteView {
public:
    static constexpr int capacity = 128;
    // The window's client area is this much larger than the drawing size.
    static constexpr int border = 8;

    // Makes the window; its title will name truck `truckNumber` (from 1).
    void create(WindowSystem& windows, int truckNumber);
    void copyTour(const Tour& tour);
    // Draws nothing but the background until a best plan exists.
    void paint(Canvas& canvas, const World& world, const Statistics& statistics) const;
    std::string title() const;

    std::array<int16_t, capacity> cities{};
    int32_t length = 0;
    int16_t cityCount = 0;
    std::array<Placement, capacity> packs{};
    int16_t packCount = 0;
    WindowBase window;
    int16_t truckNumber = 0;

private:
    // World coordinates to drawing pixels: x' = offsetX + x * scaleX, likewise y.
    struct Projection {
        double scaleX;
        double scaleY;
        double offsetX;
        double offsetY;
    };
    // A world with its own distances (a TSPLIB import) is drawn in its
    // proportions, centred, every city inside; any other world fills the
    // view on both axes from 0 to its worldSize.
    Projection projection(const World& world) const;
    void mark(Canvas& canvas, const World& world, const Projection& p, int16_t city) const;
    void line(Canvas& canvas, const World& world, const Projection& p, int16_t a, int16_t b) const;
};

} // namespace halvane
