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
    const Projection p = projection(world);
    for (int k = 0; k < packCount; ++k) {
        mark(canvas, world, p, packs[k].id);
    }
    for (int j = 0; j + 1 < cityCount; ++j) {
        line(canvas, world, p, cities[j], cities[j + 1]);
    }
    if (world.testFlags(flag::RET2DEP) && cityCount > 0) {
        line(canvas, world, p, cities[cityCount - 1], cities[0]);
    }
    canvas.setTitle(title());
}

std::string RouteView::title() const {
    char text[64];
    std::snprintf(text, sizeof text, "R:%d L:%ld C:%d P:%d", truckNumber, static_cast<long>(length),
                  cityCount, packCount);
    return text;
}

RouteView::Projection RouteView::projection(const World& world) const {
    if (!world.testFlags(flag::GRMATRIX) || world.getCities() == 0) {
        return {window.width / world.worldSize, window.height / world.worldSize, 0.0, 0.0};
    }
    const auto first = world.cities.begin();
    const auto last = first + world.getCities();
    const auto [left, right] =
        std::minmax_element(first, last, [](const City& a, const City& b) { return a.x < b.x; });
    const auto [top, bottom] =
        std::minmax_element(first, last, [](const City& a, const City& b) { return a.y < b.y; });
    const double spanX = std::max(1, right->x - left->x);
    const double spanY = std::max(1, bottom->y - top->y);
    const double scale = std::min(window.width / spanX, window.height / spanY);
    return {scale, scale, (window.width - scale * spanX) / 2.0 - scale * left->x,
            (window.height - scale * spanY) / 2.0 - scale * top->y};
}

// An 8-pixel square whose top left corner is the city's scaled position.
void RouteView::mark(Canvas& canvas, const World& world, const Projection& p, int16_t city) const {
    const City& c = world.cities[city];
    const double x = p.offsetX + c.x * p.scaleX;
    const double y = p.offsetY + c.y * p.scaleY;
    canvas.rectangle({toPixel(x), toPixel(y)}, {toPixel(x + 8), toPixel(y + 8)}, Brush::Stone);
}

// Joins the centres of the two cities' marks; too narrow a view shows none.
void RouteView::line(Canvas& canvas, const World& world, const Projection& p, int16_t a,
                     int16_t b) const {
    if (window.width < 50) {
        return;
    }
    const City& ca = world.cities[a];
    const City& cb = world.cities[b];
    canvas.line(
        {toPixel(4 + (p.offsetX + p.scaleX * ca.x)), toPixel((p.offsetY + p.scaleY * ca.y) + 4)},
        {toPixel(4 + (p.offsetX + p.scaleX * cb.x)), toPixel((p.offsetY + p.scaleY * cb.y) + 4)});
}

} // namespace halvane
