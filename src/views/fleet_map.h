#pragma once

#include "views/canvas.h"
#include "views/window_base.h"
#include "views/world_projection.h"
#include "views/zoom.h"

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
struct MeasuredRoute;

// Every route of the best plan in one view, each in its own colour, for a
// world with more trucks or cities than a window per truck can show: the
// cities marked in their truck's colour, the depot as a black square round a
// white one. It is projected, zoomed and shifted as a route view is.
class FleetMap {
public:
    // A city on a route: its truck (from 0) and its stop there, as the truck
    // view numbers the stops. The depot has no truck of its own (-1).
    struct Visit {
        int16_t city = 0;
        int16_t truck = -1;
        int16_t stop = 0;

        friend bool operator==(const Visit&, const Visit&) = default;
    };

    // The window's client area is this much larger than the drawing size, as a route view's.
    static constexpr int border = 8;
    // The depot's mark: a square of this side.
    static constexpr int depotSide = 12;

    void create(WindowSystem& windows);
    // A new world's plans have this many tours: the routes of a former
    // world's further trucks go, and so does a route file.
    void keepTrucks(int trucks);
    // Takes tour `truck` (from 0) of a new best plan; a new best plan also
    // ends the showing of a route file.
    void copyTour(int truck, const Tour& tour);
    // Shows the tours of a measured route file, tour k as truck k's route,
    // with their summed length, until the next copyTour.
    void showFile(const World& world, const MeasuredRoute& measured);
    bool showsFile() const { return !fileRoutes_.empty(); }
    // Draws nothing but the background until a best plan exists.
    void paint(Canvas& canvas, const World& world, const Statistics& statistics) const;
    // The trucks in use (with a city other than the depot), the trucks and
    // the summed length; for a route file its tours and their length.
    std::string title() const;
    int trucksInUse() const;
    int64_t length() const;
    // The side of a city's mark in pixels: 8 while the cities have room, smaller
    // as they crowd the drawing (zooming in makes room), never below 4.
    int markSide(const World& world) const;
    // The city whose mark is nearest to the point, within its reach.
    std::optional<Visit> visitAt(const World& world, Point at) const;
    // What the pointer shows over a city: its number and coordinates, its truck and stop.
    static std::string describe(const World& world, const Visit& visit);

    // One line of the legend: a route's colour and what it stands for.
    struct LegendEntry {
        std::string text;
        Rgb colour;
    };
    // Up to legendTrucks routes every truck in use; more, only the selected one.
    static constexpr int legendTrucks = 12;
    std::vector<LegendEntry> legend() const;
    // The summary in words: trucks in use, the summed route length in the
    // world's units and the cities no route serves.
    std::string caption(const World& world) const;
    // The cities, the depot aside, that no drawn route visits (their packs left behind).
    std::vector<int16_t> unserved(const World& world) const;

    WindowBase window;
    Zoom zoom{1.0, 64.0};
    // The truck (from 0) whose route is drawn last and bold; -1 for none.
    int selected = -1;
    // Draws the legend in the top right corner, its lines this many pixels apart.
    bool showsLegend = false;
    int lineHeight = 16;

private:
    struct Route {
        std::vector<int16_t> cities;
        // The stop of each of the cities, in the same order.
        std::vector<int16_t> stops;
        int32_t length = 0;
    };

    // The routes drawn: the route file's while it is shown, else the best plan's.
    const std::vector<Route>& shown() const { return showsFile() ? fileRoutes_ : routes_; }
    // The tour's route with the stops the truck view numbers.
    Route routeOf(const Tour& tour);
    // The centre of a city's mark, zoomed; the marks keep their size.
    double centreX(const World& world, const WorldProjection& p, int16_t city) const;
    double centreY(const World& world, const WorldProjection& p, int16_t city) const;
    // The route's legs, and under RET2DEP the leg back to its first city.
    void chain(Canvas& canvas, const World& world, const WorldProjection& p, const Route& route,
               Rgb colour, bool bold) const;
    void mark(Canvas& canvas, const World& world, const WorldProjection& p, int16_t city, int side,
              Rgb colour) const;
    void depot(Canvas& canvas, const World& world, const WorldProjection& p) const;
    void drawLegend(Canvas& canvas) const;

    // The grey of a city that no route serves.
    static constexpr Rgb unservedGrey{150, 150, 150};

    std::vector<Route> routes_;
    std::vector<Route> fileRoutes_;
    double fileLength_ = 0.0;
    // Scratch for the stops, indexed by city.
    std::vector<int16_t> stopOfCity_;
};

} // namespace halvane
