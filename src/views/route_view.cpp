#include "views/route_view.h"

#include "engine/statistics.h"
#include "plan/tour.h"
#include "views/canvas.h"
#include "world/world.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace halvane {

void RouteView::create(WindowSystem& windows, int number) {
    window.handle = windows.createViewWindow(ViewKind::Route);
    windows.showViewWindow(window.handle);
    truckNumber = static_cast<int16_t>(number);
}

void RouteView::copyTour(const Tour& tour) {
    cityCount = std::min<int16_t>(tour.cityCount, capacity);
    packCount = std::min<int16_t>(tour.packCount, capacity);
    length = tour.length;
    std::copy_n(tour.cities.begin(), cityCount, cities.begin());
    std::copy_n(tour.packs.begin(), packCount, packs.begin());
}

void RouteView::paint(Canvas& canvas, const World& world, const Statistics& statistics) const {
    canvas.clear(Brush::Meadow);
    if (statistics.bestFitness == std::numeric_limits<int32_t>::max()) {
        return;
    }
    for (int k = 0; k < packCount; ++k) {
        mark(canvas, world, packs[k].id);
    }
    for (int j = 0; j + 1 < cityCount; ++j) {
        line(canvas, world, cities[j], cities[j + 1]);
    }
    if (world.testFlags(flag::RET2DEP) && cityCount > 0) {
        line(canvas, world, cities[cityCount - 1], cities[0]);
    }
    canvas.setTitle(title());
}

std::string RouteView::title() const {
    char text[64];
    std::snprintf(text, sizeof text, "R:%d L:%ld C:%d P:%d", truckNumber, static_cast<long>(length),
                  cityCount, packCount);
    return text;
}

// An 8-pixel square whose top left corner is the city's scaled position.
void RouteView::mark(Canvas& canvas, const World& world, int16_t city) const {
    const City& c = world.cities[city];
    const double sx = window.width / world.worldSize;
    const double sy = window.height / world.worldSize;
    canvas.rectangle({toPixel(c.x * sx), toPixel(c.y * sy)},
                     {toPixel(c.x * sx + 8), toPixel(c.y * sy + 8)}, Brush::Stone);
}

// Joins the centres of the two cities' marks; too narrow a view shows none.
void RouteView::line(Canvas& canvas, const World& world, int16_t a, int16_t b) const {
    if (window.width < 50) {
        return;
    }
    const City& ca = world.cities[a];
    const City& cb = world.cities[b];
    const double sx = window.width / world.worldSize;
    const double sy = window.height / world.worldSize;
    canvas.line({toPixel(4 + sx * ca.x), toPixel(sy * ca.y + 4)},
                {toPixel(4 + sx * cb.x), toPixel(sy * cb.y + 4)});
}

} // namespace halvane
