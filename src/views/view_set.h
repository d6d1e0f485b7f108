#pragma once

#include "views/arrange.h"
#include "views/fleet_map.h"
#include "views/route_view.h"
#include "views/truck_table.h"
#include "views/truck_view.h"
#include "views/window_base.h"

#include <array>

namespace halvane {

class Services;
class Statistics;
class Tour;
class World;
struct MeasuredRoute;

// What the View menu adds to the standard drawings; all off by default.
struct ViewOptions {
    bool markDepot = false;
    bool truckOutline = false;
    bool boxesByStop = false;
};

// The route view and the truck view of each of up to four trucks, or for a
// larger world the fleet map alone.
class ViewSet {
public:
    static constexpr int count = 4;

    // A world with more tours or cities than the windows per truck can show.
    static bool needsFleetMap(const World& world);
    // The single window shows every world on the fleet map, the truck table
    // and the picked truck's view, and no window per truck.
    void setSingleWindow(bool on) { singleWindow_ = on; }
    bool singleWindow() const { return singleWindow_; }
    bool usesFleetMap(const World& world) const { return singleWindow_ || needsFleetMap(world); }
    // The single window's truck (from 0): bold on the map, drawn by `picked`.
    // Its tour comes with the next copy, or from whoever picks it.
    void pick(int truck);

    // The index of the view, route views searched first, that owns the
    // window (the fleet map is view 0); a window of no view is fatal.
    int lookupView(WindowHandle handle, Services& services) const;
    // Destroys every view window.
    void destroyWindows(WindowSystem& windows);
    // After a genesis: new windows for the world's trucks, route views under
    // ROUTING and truck views under PACKING, then a refresh of the displays.
    // A world that needs the fleet map gets it under ROUTING and no other view.
    void rebuildViews(const World& world, Statistics& statistics, WindowSystem& windows);
    bool showsFleetMap() const { return showsFleetMap_; }
    // Tour `truck` of the world's new best plan, to the views that show it:
    // in a world that needs the fleet map, the map and no other view; in the
    // single window also the truck table and the picked truck's view. The
    // plan of a genesis comes before the windows of its world.
    void copyRouteTour(const World& world, int truck, const Tour& tour);
    void copyTruckTour(const World& world, int truck, const Tour& tour);
    void repaintRouteView(int truck, WindowSystem& windows) const;
    void repaintTruckView(int truck, WindowSystem& windows) const;
    // Where Arrange puts the main window and the views of this world; the
    // fleet map takes the place of a single route view.
    Layout layout(const World& world, int screenWidth, int screenHeight) const;
    // Places the views that have windows.
    void place(const Layout& layout, WindowSystem& windows) const;
    void repaintTruckViews(int trucks, WindowSystem& windows) const;
    void setOptions(const ViewOptions& options);
    // Every view back to its standard size, place and viewpoint.
    void resetZoom();
    // The route view of truck t shows tour t of the file until the next best
    // plan; a file with more tours than the world has trucks gives the rest
    // to the last truck's view. The fleet map shows every tour.
    void showRouteFile(const MeasuredRoute& measured, const World& world);

    std::array<RouteView, count> routes;
    std::array<TruckView, count> trucks;
    FleetMap fleet;
    // The single window's: a row per tour, and the picked truck's load.
    TruckTable table;
    TruckView picked;

private:
    bool showsFleetMap_ = false;
    bool singleWindow_ = false;
};

} // namespace halvane
