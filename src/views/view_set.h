#pragma once

#include "views/route_view.h"
#include "views/truck_view.h"
#include "views/window_base.h"

#include <array>

namespace halvane {

class Services;
class Statistics;
class Tour;
class World;
struct Layout;
struct MeasuredRoute;

// What the View menu adds to the standard drawings; all off by default.
struct ViewOptions {
    bool markDepot = false;
    bool truckOutline = false;
    bool boxesByStop = false;
};

// The route view and the truck view of each of the first four trucks; a
// plan of more trucks shows those four.
class ViewSet {
public:
    static constexpr int count = 4;

    // The index of the view, route views searched first, that owns the
    // window; a window of no view is fatal.
    int lookupView(WindowHandle handle, Services& services) const;
    // Destroys every view window.
    void destroyWindows(WindowSystem& windows);
    // After a genesis: new windows for the world's trucks, route views under
    // ROUTING and truck views under PACKING, then a refresh of the displays.
    void rebuildViews(const World& world, Statistics& statistics, WindowSystem& windows);
    // Places the views that have windows.
    void place(const Layout& layout, WindowSystem& windows) const;
    void repaintTruckViews(int trucks, WindowSystem& windows) const;
    void setOptions(const ViewOptions& options);
    // Every view back to its standard size, place and viewpoint.
    void resetZoom();
    // The route view of truck t shows tour t of the file until the next best
    // plan; a file with more tours than the world has trucks gives the rest
    // to the last truck's view.
    void showRouteFile(const MeasuredRoute& measured, int trucks);
    // The best plan's tour of truck t into its view; a truck past the views has none.
    void copyRouteTour(int truck, const Tour& tour);
    void copyTruckTour(int truck, const Tour& tour);
    void repaintRouteView(int truck, WindowSystem& windows) const;
    void repaintTruckView(int truck, WindowSystem& windows) const;

    std::array<RouteView, count> routes;
    std::array<TruckView, count> trucks;
};

} // namespace halvane
