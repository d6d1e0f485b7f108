/*
 * Draws one truck's route, or the tours of a route file, and finds the city under the pointer.
 * copyTour and showFile fill the view's own copies, and whether file tours are held decides which
 * of the two the painting, the title and the hit test use. Positions run from world coordinates
 * through the fitted projection and then the zoom, and drawing and hit test share that path, so
 * the pointer meets a mark where it was painted.
 */
#include "views/route_view.h"

#include "engine/statistics.h"
#include "plan/tour.h"
#include "views/canvas.h"
#include "world/world.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <utility>

namespace halvane {

void RouteView::create(WindowSystem& windows, int number) {
    window.handle = windows.createViewWindow(ViewKind::Route);
    windows.showViewWindow(window.handle);
    truckNumber = static_cast<int16_t>(number);
}

void RouteView::copyTour(const Tour& tour) {
    // Both arrays hold 128 entries, so a longer tour is cut here and the title then counts only
    // what was kept.
    cityCount = std::min<int16_t>(tour.cityCount, capacity);
    packCount = std::min<int16_t>(tour.packCount, capacity);
    length = tour.length;
    std::copy_n(tour.cities.begin(), cityCount, cities.begin());
    std::copy_n(tour.packs.begin(), packCount, packs.begin());
    // The marks go to the packs' cities.
    for (int k = 0; k < packCount; ++k) {
        // From here on the id of a copied pack is a city number and no longer a pack number; paint
        // and markedCities rely on that.
        packs[static_cast<std::size_t>(k)].id =
            tour.world().cityOf(packs[static_cast<std::size_t>(k)].id);
    }
    // An empty list is what showsFile tests, so this hands the view back to the best plan.
    fileTours_.clear();
}

void RouteView::showFile(std::vector<std::vector<int16_t>> tours, double length) {
    // Takes over the caller's lists. An empty list leaves the best plan showing.
    fileTours_ = std::move(tours);
    fileLength_ = length;
}

void RouteView::paint(Canvas& canvas, const World& world, const Statistics& statistics) const {
    canvas.clear(Brush::Meadow);
    // The largest 32-bit value stands for no best plan yet. The return comes before the title is
    // set, and it holds back a route file too.
    if (statistics.bestFitness == std::numeric_limits<int32_t>::max()) {
        return;
    }
    const Projection p = projection(world);
    if (showsFile()) {
        paintFile(canvas, world, p);
        return;
    }
    // Marks go down first, the route over them and the depot's square last, so that later shapes
    // cover earlier ones.
    for (int k = 0; k < packCount; ++k) {
        mark(canvas, world, p, packs[k].id);
    }
    chain(canvas, world, p, std::span(cities.data(), static_cast<std::size_t>(cityCount)));
    depot(canvas, world, p);
    canvas.setTitle(title());
}

// Each tour of the file as the best plan's route is drawn, every city of it marked.
void RouteView::paintFile(Canvas& canvas, const World& world, const Projection& p) const {
    for (const int16_t city : markedCities()) {
        mark(canvas, world, p, city);
    }
    for (const std::vector<int16_t>& tour : fileTours_) {
        chain(canvas, world, p, tour);
    }
    depot(canvas, world, p);
    canvas.setTitle(title());
}

void RouteView::chain(Canvas& canvas, const World& world, const Projection& p,
                      std::span<const int16_t> route) const {
    // Written as j + 1 < size because size() - 1 would wrap round on an empty route. Cities 0, 4,
    // 7 give the legs 0-4 and 4-7, and the return leg below adds 7-0.
    for (std::size_t j = 0; j + 1 < route.size(); ++j) {
        line(canvas, world, p, route[j], route[j + 1]);
    }
    if (world.testFlags(flag::RET2DEP) && !route.empty()) {
        line(canvas, world, p, route.back(), route.front());
    }
}

std::string RouteView::title() const {
    char text[64];
    if (showsFile()) {
        // Counts stops, not distinct cities: a city that appears in two tours counts twice.
        std::size_t count = 0;
        for (const std::vector<int16_t>& tour : fileTours_) {
            count += tour.size();
        }
        std::snprintf(text, sizeof text, "R:%d Route file L:%.2f C:%zu", truckNumber, fileLength_,
                      count);
        return text;
    }
    std::snprintf(text, sizeof text, "R:%d L:%ld C:%d P:%d", truckNumber, static_cast<long>(length),
                  cityCount, packCount);
    return text;
}

std::vector<int16_t> RouteView::markedCities() const {
    std::vector<int16_t> marked;
    if (showsFile()) {
        for (const std::vector<int16_t>& tour : fileTours_) {
            marked.insert(marked.end(), tour.begin(), tour.end());
        }
    } else {
        // Taken from the packs, not the route, so a city visited without a pack gets no mark, and
        // one with several packs is listed once for each.
        for (int k = 0; k < packCount; ++k) {
            marked.push_back(packs[k].id);
        }
    }
    return marked;
}

std::optional<int16_t> RouteView::cityAt(const World& world, Point at) const {
    const Projection p = projection(world);
    std::optional<int16_t> nearest;
    // Distances are compared squared, which saves the root: the limit starts at 6 * 6 = 36 and
    // shrinks to the nearest mark found so far.
    double best = reach * reach;
    for (const int16_t city : markedCities()) {
        // The number indexes world.cities unchecked further down, so one outside the world is
        // skipped here.
        if (city < 0 || static_cast<std::size_t>(city) >= world.cities.size()) {
            continue;
        }
        // Adding 4 moves from the top left corner of the 8-pixel mark to its centre.
        const double dx = markX(world, p, city) + 4 - at.x;
        const double dy = markY(world, p, city) + 4 - at.y;
        const double squared = dx * dx + dy * dy;
        // With <= a mark exactly at the reach still counts, and of two equally near the later one
        // wins, which is also the one painted on top.
        if (squared <= best) {
            best = squared;
            nearest = city;
        }
    }
    return nearest;
}

std::string RouteView::describeCity(const World& world, int16_t city) {
    const City& c = world.cities[static_cast<std::size_t>(city)];
    char text[64];
    std::snprintf(text, sizeof text, "%s %d (%d, %d)", city == 0 ? "Depot, city" : "City", city,
                  c.x, c.y);
    return text;
}

RouteView::Projection RouteView::projection(const World& world) const {
    return WorldProjection::fit(world, window.width, window.height);
}

// The zoom scales the distances between the cities; the marks keep their size.
double RouteView::markX(const World& world, const Projection& p, int16_t city) const {
    // The zoom is applied last, to the fitted position, so a mark's size and the 4-pixel step to
    // its centre must be added after this call and not scaled.
    return zoom.x(p.offsetX + world.cities[city].x * p.scaleX);
}

double RouteView::markY(const World& world, const Projection& p, int16_t city) const {
    return zoom.y(p.offsetY + world.cities[city].y * p.scaleY);
}

// A 12-pixel red square round the depot's mark, drawn over the route.
void RouteView::depot(Canvas& canvas, const World& world, const Projection& p) const {
    if (!markDepot) {
        return;
    }
    const int x = toPixel(markX(world, p, 0));
    const int y = toPixel(markY(world, p, 0));
    // Running from -2 to +10 gives a side of 12 with its centre at +4, the same centre as the
    // 8-pixel mark.
    canvas.fill(
        {Point{x - 2, y - 2}, Point{x + 10, y - 2}, Point{x + 10, y + 10}, Point{x - 2, y + 10}},
        Rgb{220, 30, 30});
}

// An 8-pixel square whose top left corner is the city's scaled position.
void RouteView::mark(Canvas& canvas, const World& world, const Projection& p, int16_t city) const {
    const double x = markX(world, p, city);
    const double y = markY(world, p, city);
    canvas.rectangle({toPixel(x), toPixel(y)}, {toPixel(x + 8), toPixel(y + 8)}, Brush::Stone);
}

// Joins the centres of the two cities' marks; too narrow a view shows none.
void RouteView::line(Canvas& canvas, const World& world, const Projection& p, int16_t a,
                     int16_t b) const {
    if (window.width < 50) {
        return;
    }
    canvas.line({toPixel(4 + markX(world, p, a)), toPixel(markY(world, p, a) + 4)},
                {toPixel(4 + markX(world, p, b)), toPixel(markY(world, p, b) + 4)});
}

} // namespace halvane
