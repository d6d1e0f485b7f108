/*
 * Draws the routes of the whole fleet in one picture and answers which visit lies under a point.
 * The plan's tours are copied in by copyTour(), or a route file's tours by showFile(); drawing,
 * legend and hit test then work from shown(), not from the tours themselves. Copying a tour or
 * setting the number of trucks drops the file's routes. Painting and hit test use the same
 * projection, zoom and mark size, which keeps the answers in line with the picture.
 */
#include "views/fleet_map.h"

#include "engine/statistics.h"
#include "plan/tour.h"
#include "views/canvas.h"
#include "views/route_colours.h"
#include "views/route_view.h"
#include "world/import.h"
#include "world/world.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>

namespace halvane {

namespace {

// A square of the side round the point, as the corners of a fill.
std::array<Point, 4> square(double x, double y, int side) {
    // The centre is cut to a pixel before the halving, so an odd side leans right and down: side 5
    // at 100 runs from 98 to 103.
    const int left = toPixel(x) - side / 2;
    const int top = toPixel(y) - side / 2;
    return {Point{left, top}, Point{left + side, top}, Point{left + side, top + side},
            Point{left, top + side}};
}

} // namespace

void FleetMap::create(WindowSystem& windows) {
    window.handle = windows.createViewWindow(ViewKind::Fleet);
    windows.showViewWindow(window.handle);
}

void FleetMap::keepTrucks(int trucks) {
    // A negative count is taken as none; without the max it would become a huge size in the cast.
    routes_.resize(static_cast<std::size_t>(std::max(trucks, 0)));
    fileRoutes_.clear();
}

void FleetMap::copyTour(int truck, const Tour& tour) {
    // A truck beyond the end makes room for itself: truck 5 with three routes grows the list to
    // six, the ones between empty. The number must not be negative.
    if (static_cast<int>(routes_.size()) <= truck) {
        routes_.resize(static_cast<std::size_t>(truck) + 1);
    }
    routes_[static_cast<std::size_t>(truck)] = routeOf(tour);
    fileRoutes_.clear();
}

// Each tour of the file is taken as a truck's route, so its stops are numbered alike.
void FleetMap::showFile(const World& world, const MeasuredRoute& measured) {
    fileRoutes_.clear();
    fileLength_ = 0.0;
    Tour tour(world);
    for (const std::vector<int16_t>& cities : measured.tours) {
        tour.clear();
        for (const int16_t city : cities) {
            // City numbers from the file are checked because painting indexes world.cities with
            // them; one the world lacks is left out.
            if (city >= 0 && city < world.getCities()) {
                tour.roomForCities(tour.cityCount + 1);
                tour.city(tour.cityCount++) = city;
            }
        }
        fileRoutes_.push_back(routeOf(tour));
    }
    for (const double length : measured.lengths) {
        fileLength_ += length;
    }
}

FleetMap::Route FleetMap::routeOf(const Tour& tour) {
    Route route;
    const auto first = tour.cities.begin();
    const auto last = first + tour.cityCount;
    route.cities.assign(first, last);
    route.length = tour.length;
    // stopOfCity_ is a scratch table indexed by city, so it must reach the highest city of the
    // tour: cities 0, 7, 3 need eight entries. It is reset for each tour, and stops end up
    // parallel to cities. An empty tour gives no stops.
    const int16_t highest = first == last ? int16_t{0} : *std::max_element(first, last);
    stopOfCity_.assign(static_cast<std::size_t>(highest) + 1, 0);
    tour.numberStops(stopOfCity_);
    for (const int16_t city : route.cities) {
        route.stops.push_back(stopOfCity_[static_cast<std::size_t>(city)]);
    }
    return route;
}

// Every route's lines first, then every city's mark over them, then the
// depot; the selected route's lines and marks come last of their kind.
void FleetMap::paint(Canvas& canvas, const World& world, const Statistics& statistics) const {
    canvas.clear(Brush::White);
    // While bestFitness is still at the largest value, the canvas is just cleared and the title
    // left as it was.
    if (statistics.bestFitness == std::numeric_limits<int32_t>::max()) {
        return;
    }
    const WorldProjection p = WorldProjection::fit(world, window.width, window.height);
    const std::vector<Route>& routes = shown();
    const int count = static_cast<int>(routes.size());
    // A selection outside the routes counts as none, which keeps the indexing below in range.
    const int bold = selected >= 0 && selected < count ? selected : -1;
    std::vector<Rgb> colours;
    for (int t = 0; t < count; ++t) {
        colours.push_back(routeColour(t, count));
        if (t != bold) {
            chain(canvas, world, p, routes[static_cast<std::size_t>(t)], colours.back(), false);
        }
    }
    if (bold >= 0) {
        chain(canvas, world, p, routes[static_cast<std::size_t>(bold)],
              colours[static_cast<std::size_t>(bold)], true);
    }
    const int side = markSide(world);
    for (const int16_t city : unserved(world)) {
        mark(canvas, world, p, city, side, unservedGrey);
    }
    const auto marks = [&](int t) {
        for (const int16_t city : routes[static_cast<std::size_t>(t)].cities) {
            // City 0 is the depot, which gets its own mark after the others.
            if (city != 0) {
                mark(canvas, world, p, city, side, colours[static_cast<std::size_t>(t)]);
            }
        }
    };
    for (int t = 0; t < count; ++t) {
        if (t != bold) {
            marks(t);
        }
    }
    if (bold >= 0) {
        marks(bold);
    }
    depot(canvas, world, p);
    if (showsLegend) {
        drawLegend(canvas);
    }
    canvas.setTitle(title());
}

// Up to legendTrucks routes, the trucks in use are listed; beyond that, just the selected one.
// Colours are taken by position among all routes, idle ones included, as paint() does, so the
// swatches match the lines.
std::vector<FleetMap::LegendEntry> FleetMap::legend() const {
    const std::vector<Route>& routes = shown();
    const int count = static_cast<int>(routes.size());
    std::vector<LegendEntry> entries;
    const auto entry = [&](int t, const char* more) {
        entries.push_back({"Truck " + std::to_string(t + 1) + more, routeColour(t, count)});
    };
    const auto inUse = [&](int t) {
        const std::vector<int16_t>& cities = routes[static_cast<std::size_t>(t)].cities;
        return std::any_of(cities.begin(), cities.end(), [](int16_t c) { return c != 0; });
    };
    if (count <= legendTrucks) {
        for (int t = 0; t < count; ++t) {
            if (inUse(t)) {
                entry(t, t == selected ? " (selected)" : "");
            }
        }
    } else if (selected >= 0 && selected < count) {
        entry(selected, " (selected)");
    }
    return entries;
}

std::string FleetMap::caption(const World& world) const {
    // At least 1, so that a unit of 0 does not divide. With a unit of 100 a length of 12345 reads
    // 123.45; with a unit of 1 it reads 12345, without decimals.
    const double unit = std::max(world.distanceUnit, 1);
    char text[160];
    if (showsFile()) {
        std::snprintf(text, sizeof text,
                      "Map of a route file: %d of %zu tours in use, total length %.2f",
                      trucksInUse(), fileRoutes_.size(), fileLength_ / unit);
        return text;
    }
    std::snprintf(text, sizeof text, "Map: %d of %zu trucks in use, total route length %.*f",
                  trucksInUse(), routes_.size(), unit > 1 ? 2 : 0,
                  static_cast<double>(length()) / unit);
    std::string line = text;
    if (const std::size_t left = unserved(world).size(); left > 0) {
        line +=
            ", " + std::to_string(left) + (left == 1 ? " city" : " cities") + " not served (grey)";
    }
    return line;
}

std::vector<int16_t> FleetMap::unserved(const World& world) const {
    std::vector<bool> visited(static_cast<std::size_t>(std::max<int>(world.getCities(), 1)));
    for (const Route& route : shown()) {
        for (const int16_t city : route.cities) {
            // A city outside this world is passed over, for it would index beyond visited.
            if (city >= 0 && city < world.getCities()) {
                visited[static_cast<std::size_t>(city)] = true;
            }
        }
    }
    std::vector<int16_t> cities;
    for (int c = 1; c < world.getCities(); ++c) {
        if (!visited[static_cast<std::size_t>(c)]) {
            cities.push_back(static_cast<int16_t>(c));
        }
    }
    return cities;
}

// A white box with a swatch and a line of text per entry, and the depot's
// mark; with many routes, a line that says where their colours are listed.
void FleetMap::drawLegend(Canvas& canvas) const {
    std::vector<LegendEntry> entries = legend();
    const int count = static_cast<int>(shown().size());
    const bool many = count > legendTrucks;
    const std::string more = std::to_string(count) + " routes: colours in the truck table";
    const int lines = static_cast<int>(entries.size()) + 1 + (many ? 1 : 0);
    // A character is about half a line high; the swatch and margins take two lines more.
    std::size_t longest = many ? more.size() : 5;
    for (const LegendEntry& entry : entries) {
        longest = std::max(longest, entry.text.size());
    }
    // With a line height of 16 and "Truck 3 (selected)", 18 characters, the width is 16 * 22 * 55
    // / 100 = 193; dividing last loses less than a pixel.
    const int boxWidth = lineHeight * (static_cast<int>(longest) + 4) * 55 / 100;
    const int left = window.width - boxWidth - 4;
    // A legend that does not fit the window is left out whole instead of being cut off.
    if (left < 0 || window.height < lines * lineHeight + 8) {
        return;
    }
    canvas.rectangle({left, 4}, {left + boxWidth, 8 + lines * lineHeight}, Brush::White);
    int y = 6;
    const int swatch = lineHeight * 2 / 3;
    const auto line = [&](const std::string& text, std::optional<Rgb> colour) {
        if (colour) {
            const int top = y + (lineHeight - swatch) / 2;
            canvas.fill({Point{left + 4, top}, Point{left + 4 + swatch, top},
                         Point{left + 4 + swatch, top + swatch}, Point{left + 4, top + swatch}},
                        *colour);
        }
        canvas.text({left + 8 + swatch, y}, text);
        y += lineHeight;
    };
    line("Depot", Rgb{0, 0, 0});
    for (const LegendEntry& entry : entries) {
        line(entry.text, entry.colour);
    }
    if (many) {
        line(more, std::nullopt);
    }
}

std::string FleetMap::title() const {
    char text[96];
    if (showsFile()) {
        std::snprintf(text, sizeof text, "Fleet map: route file, %d of %zu tours in use, L:%.2f",
                      trucksInUse(), fileRoutes_.size(), fileLength_);
        return text;
    }
    std::snprintf(text, sizeof text, "Fleet map: %d of %zu trucks in use, L:%lld", trucksInUse(),
                  routes_.size(), static_cast<long long>(length()));
    return text;
}

int FleetMap::trucksInUse() const {
    const std::vector<Route>& routes = shown();
    return static_cast<int>(std::count_if(routes.begin(), routes.end(), [](const Route& r) {
        return std::any_of(r.cities.begin(), r.cities.end(), [](int16_t c) { return c != 0; });
    }));
}

int64_t FleetMap::length() const {
    int64_t sum = 0;
    // Sums the plan's routes, not shown(); a file's total is in fileLength_.
    for (const Route& route : routes_) {
        sum += route.length;
    }
    return sum;
}

// A third of the room each city has on the zoomed drawing.
int FleetMap::markSide(const World& world) const {
    // At least one city, so that an empty world does not divide by zero. At 800 by 600 and zoom 1,
    // 2000 cities have about 15.5 pixels of room each and get a side of 5, while 100 cities would
    // get 23 and are held to 8.
    const double cities = std::max<int16_t>(world.getCities(), 1);
    const double room =
        std::sqrt(static_cast<double>(window.width) * window.height / cities) * zoom.factor();
    return std::clamp(static_cast<int>(room / 3.0), 4, 8);
}

std::optional<FleetMap::Visit> FleetMap::visitAt(const World& world, Point at) const {
    const WorldProjection p = WorldProjection::fit(world, window.width, window.height);
    std::optional<Visit> nearest;
    double best = std::numeric_limits<double>::max();
    const auto consider = [&](int16_t city, int reach, Visit visit) {
        const double dx = centreX(world, p, city) - at.x;
        const double dy = centreY(world, p, city) - at.y;
        const double squared = dx * dx + dy * dy;
        // The nearest centre within reach wins, and by the strict comparison the first one
        // considered keeps a tie: the depot, then the lower truck.
        if (squared <= reach * reach && squared < best) {
            best = squared;
            nearest = visit;
        }
    };
    if (world.getCities() > 0) {
        consider(0, depotSide / 2, Visit{});
    }
    // A margin of 2 pixels round the mark makes it easier to hit: a side of 5 gives a reach of 4,
    // so an offset of (3, 2) hits and (3, 3) misses.
    const int reach = markSide(world) / 2 + 2;
    const std::vector<Route>& routes = shown();
    for (std::size_t t = 0; t < routes.size(); ++t) {
        const Route& route = routes[t];
        for (std::size_t k = 0; k < route.cities.size(); ++k) {
            if (route.cities[k] != 0) {
                consider(route.cities[k], reach,
                         Visit{route.cities[k], static_cast<int16_t>(t), route.stops[k]});
            }
        }
    }
    return nearest;
}

std::string FleetMap::describe(const World& world, const Visit& visit) {
    std::string text = RouteView::describeCity(world, visit.city);
    if (visit.truck >= 0) {
        char more[48];
        // Trucks are stored from 0 and named from 1, as in the legend; the stop is printed as
        // numbered.
        std::snprintf(more, sizeof more, ", truck %d, stop %d", visit.truck + 1, visit.stop);
        text += more;
    }
    return text;
}

// The centre of a route view's 8-pixel mark, so that both views draw a world alike.
double FleetMap::centreX(const World& world, const WorldProjection& p, int16_t city) const {
    // The 4 is added after the zoom, so the offset stays 4 pixels at any magnification.
    return zoom.x(p.offsetX + world.cities[static_cast<std::size_t>(city)].x * p.scaleX) + 4;
}

double FleetMap::centreY(const World& world, const WorldProjection& p, int16_t city) const {
    return zoom.y(p.offsetY + world.cities[static_cast<std::size_t>(city)].y * p.scaleY) + 4;
}

void FleetMap::chain(Canvas& canvas, const World& world, const WorldProjection& p,
                     const Route& route, Rgb colour, bool bold) const {
    const auto leg = [&](int16_t a, int16_t b) {
        const Point from{toPixel(centreX(world, p, a)), toPixel(centreY(world, p, a))};
        const Point to{toPixel(centreX(world, p, b)), toPixel(centreY(world, p, b))};
        if (bold) {
            canvas.boldLine(from, to, colour);
        } else {
            canvas.colourLine(from, to, colour);
        }
    };
    const std::vector<int16_t>& cities = route.cities;
    // Written as j + 1 because size() - 1 would wrap round on an empty route.
    for (std::size_t j = 0; j + 1 < cities.size(); ++j) {
        leg(cities[j], cities[j + 1]);
    }
    // Cities 0, 7, 3 give the legs 0-7 and 7-3, and with the flag also 3-0 to close the ring; a
    // lone city has none.
    if (world.testFlags(flag::RET2DEP) && cities.size() > 1) {
        leg(cities.back(), cities.front());
    }
}

void FleetMap::mark(Canvas& canvas, const World& world, const WorldProjection& p, int16_t city,
                    int side, Rgb colour) const {
    canvas.fill(square(centreX(world, p, city), centreY(world, p, city), side), colour);
}

void FleetMap::depot(Canvas& canvas, const World& world, const WorldProjection& p) const {
    const double x = centreX(world, p, 0);
    const double y = centreY(world, p, 0);
    canvas.fill(square(x, y, depotSide), Rgb{0, 0, 0});
    // The white square must come second, or the black one would cover it.
    canvas.fill(square(x, y, depotSide / 3), Rgb{255, 255, 255});
}

} // namespace halvane
