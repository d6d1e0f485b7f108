/*
 * Keeps the windows of the best plan in step with the world, either as a route and a truck view
 * per truck or as one fleet map for all routes. Rebuilding for a new world chooses between the two
 * and stores the choice, which repainting, layout and placing then read, so it has to come before
 * them. Tours reach the views through the two copy methods, which only store data; repainting is
 * asked for separately. In single window mode the copies also feed the truck table and the view of
 * the selected truck.
 */
#include "views/view_set.h"

#include "engine/statistics.h"
#include "services/services.h"
#include "world/import.h"
#include "world/world.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace halvane {

// The views are a fixed number, so a world with more tours than that cannot have one each; too
// many cities call for the map as well, whatever the number of tours.
bool ViewSet::needsFleetMap(const World& world) {
    return world.tourCount > count || world.getCities() > World::maxCities;
}

// The index alone does not tell the kind of view: the route and the truck window of the same truck
// give the same index, and the fleet map gives 0.
int ViewSet::lookupView(WindowHandle handle, Services& services) const {
    const auto find = [handle](const auto& views) {
        for (int i = 0; i < count; ++i) {
            if (views[i].window.handle == handle) {
                return i;
            }
        }
        return -1;
    };
    // Handle 0 is refused before the search, since it would otherwise match any view whose own
    // handle is 0.
    int index = handle != 0 && handle == fleet.window.handle ? 0 : -1;
    if (handle != 0 && index < 0) {
        index = find(routes);
        if (index < 0) {
            index = find(trucks);
        }
    }
    if (index < 0) {
        services.fatal("Identification Faild !");
    }
    return index;
}

void ViewSet::destroyWindows(WindowSystem& windows) {
    for (int i = 0; i < count; ++i) {
        routes[i].window.destroy(windows);
        trucks[i].window.destroy(windows);
    }
    fleet.window.destroy(windows);
}

// A new world starts at the standard pictures, without a route file.
void ViewSet::rebuildViews(const World& world, Statistics& statistics, WindowSystem& windows) {
    // The old windows go first, because creating a view overwrites the handle needed to destroy
    // them.
    destroyWindows(windows);
    for (int i = 0; i < count; ++i) {
        routes[i].showFile({}, 0.0);
        routes[i].zoom.reset();
        trucks[i].zoom.reset();
    }
    fleet.keepTrucks(world.tourCount);
    fleet.zoom.reset();
    // Resizing keeps the rows of tours that were copied before this call; outside single window
    // mode the table is emptied.
    table.keepTrucks(singleWindow_ ? world.tourCount : 0);
    picked.zoom.reset();
    // The former selection may lie beyond the new world's trucks, so it returns to the first.
    pick(0);
    showsFleetMap_ = usesFleetMap(world);
    if (showsFleetMap_) {
        // The map shows routes only, so a large world that does not route gets no window here.
        if (world.testFlags(flag::ROUTING)) {
            fleet.create(windows);
        }
        statistics.refresh(world);
        return;
    }
    for (int t = 0; t < world.getTrucks() && t < count; ++t) {
        if (world.testFlags(flag::ROUTING)) {
            routes[t].create(windows, t + 1);
        }
        if (world.testFlags(flag::PACKING)) {
            trucks[t].create(windows, t + 1);
        }
    }
    statistics.refresh(world);
}

// The selection counts from 0 and the number shown from 1. The load is not exchanged here; picked
// takes it when copyTruckTour brings the tour of the selected truck.
void ViewSet::pick(int truck) {
    fleet.selected = truck;
    picked.truckNumber = static_cast<int16_t>(truck + 1);
}

// A world that routes and packs hands each tour to both; the table takes it once.
void ViewSet::copyRouteTour(const World& world, int truck, const Tour& tour) {
    // Asks the world rather than showsFleetMap_, which still describes the former world until the
    // views are rebuilt.
    if (usesFleetMap(world)) {
        fleet.copyTour(truck, tour);
    } else if (truck < count) {
        routes[truck].copyTour(tour);
    }
    if (singleWindow_) {
        table.copyTour(world, truck, tour);
    }
}

void ViewSet::copyTruckTour(const World& world, int truck, const Tour& tour) {
    if (!usesFleetMap(world) && truck < count) {
        trucks[truck].copyTour(tour);
    }
    // In a routing world copyRouteTour fills the table, so the row is taken here only when there
    // is no routing.
    if (singleWindow_ && !world.testFlags(flag::ROUTING)) {
        table.copyTour(world, truck, tour);
    }
    // Not bound by count: the selected truck is shown even in a world that uses the fleet map and
    // has no truck windows.
    if (singleWindow_ && truck == fleet.selected) {
        picked.copyTour(tour);
    }
}

// Every truck's repaint repaints the fleet map; the window system merges them.
void ViewSet::repaintRouteView(int truck, WindowSystem& windows) const {
    if (showsFleetMap_) {
        fleet.window.repaint(windows);
    } else if (truck < count) {
        routes[truck].window.repaint(windows);
    }
}

void ViewSet::repaintTruckView(int truck, WindowSystem& windows) const {
    if (!showsFleetMap_ && truck < count) {
        trucks[truck].window.repaint(windows);
    }
}

Layout ViewSet::layout(const World& world, int screenWidth, int screenHeight) const {
    if (showsFleetMap_) {
        const bool routing = world.testFlags(flag::ROUTING);
        // The fleet map is laid out as if it were the single route view, without truck views;
        // place() therefore finds its rectangle in the first route's slot.
        return arrangeLayout(routing ? 1 : 0, routing, false, screenWidth, screenHeight);
    }
    return arrangeLayout(world.getTrucks(), world.testFlags(flag::ROUTING),
                         world.testFlags(flag::PACKING), screenWidth, screenHeight);
}

void ViewSet::place(const Layout& layout, WindowSystem& windows) const {
    if (showsFleetMap_ && layout.routes[0]) {
        fleet.window.place(windows, *layout.routes[0]);
    }
    for (int i = 0; i < count; ++i) {
        if (layout.routes[i]) {
            routes[i].window.place(windows, *layout.routes[i]);
        }
        if (layout.trucks[i]) {
            trucks[i].window.place(windows, *layout.trucks[i]);
        }
    }
}

void ViewSet::repaintTruckViews(int truckCount, WindowSystem& windows) const {
    for (int t = 0; t < truckCount && t < count; ++t) {
        trucks[t].window.repaint(windows);
    }
}

void ViewSet::setOptions(const ViewOptions& options) {
    for (int i = 0; i < count; ++i) {
        routes[i].markDepot = options.markDepot;
        trucks[i].outline = options.truckOutline;
        trucks[i].byStop = options.boxesByStop;
    }
    // The picked view stands outside the arrays and needs each setting separately, here as in
    // resetZoom.
    picked.outline = options.truckOutline;
    picked.byStop = options.boxesByStop;
}

void ViewSet::resetZoom() {
    for (int i = 0; i < count; ++i) {
        routes[i].zoom.reset();
        trucks[i].zoom.reset();
        trucks[i].resetViewpoint();
    }
    fleet.zoom.reset();
    picked.zoom.reset();
    picked.resetViewpoint();
}

void ViewSet::showRouteFile(const MeasuredRoute& measured, const World& world) {
    if (showsFleetMap_) {
        fleet.showFile(world, measured);
        return;
    }
    // Only views whose truck exists take part; if the file has fewer tours than that, the views
    // left over keep what they show.
    const int views = std::min<int>(world.getTrucks(), count);
    const int tours = static_cast<int>(measured.tours.size());
    for (int t = 0; t < views && t < tours; ++t) {
        // The last view takes all remaining tours, so none is lost: with 3 views and 5 tours the
        // first two show one each and the third shows three.
        const int last = t + 1 == views ? tours : t + 1;
        std::vector<std::vector<int16_t>> shown(measured.tours.begin() + t,
                                                measured.tours.begin() + last);
        double length = 0.0;
        // The file may give fewer lengths than tours; a tour without one adds nothing to the sum.
        for (int k = t; k < last && k < static_cast<int>(measured.lengths.size()); ++k) {
            length += measured.lengths[static_cast<std::size_t>(k)];
        }
        routes[t].showFile(std::move(shown), length);
    }
}

} // namespace halvane
