#include "views/view_set.h"

#include "engine/statistics.h"
#include "services/services.h"
#include "views/arrange.h"
#include "world/import.h"
#include "world/world.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace halvane {

int ViewSet::lookupView(WindowHandle handle, Services& services) const {
    const auto find = [handle](const auto& views) {
        for (int i = 0; i < count; ++i) {
            if (views[i].window.handle == handle) {
                return i;
            }
        }
        return -1;
    };
    int index = -1;
    if (handle != 0) {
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
}

// A new world starts at the standard pictures, without a route file.
void ViewSet::rebuildViews(const World& world, Statistics& statistics, WindowSystem& windows) {
    destroyWindows(windows);
    for (int i = 0; i < count; ++i) {
        routes[i].showFile({}, 0.0);
        routes[i].zoom.reset();
        trucks[i].zoom.reset();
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

void ViewSet::place(const Layout& layout, WindowSystem& windows) const {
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
}

void ViewSet::resetZoom() {
    for (int i = 0; i < count; ++i) {
        routes[i].zoom.reset();
        trucks[i].zoom.reset();
        trucks[i].resetViewpoint();
    }
}

void ViewSet::copyRouteTour(int truck, const Tour& tour) {
    if (truck >= 0 && truck < count) {
        routes[static_cast<std::size_t>(truck)].copyTour(tour);
    }
}

void ViewSet::copyTruckTour(int truck, const Tour& tour) {
    if (truck >= 0 && truck < count) {
        trucks[static_cast<std::size_t>(truck)].copyTour(tour);
    }
}

void ViewSet::repaintRouteView(int truck, WindowSystem& windows) const {
    if (truck >= 0 && truck < count) {
        routes[static_cast<std::size_t>(truck)].window.repaint(windows);
    }
}

void ViewSet::repaintTruckView(int truck, WindowSystem& windows) const {
    if (truck >= 0 && truck < count) {
        trucks[static_cast<std::size_t>(truck)].window.repaint(windows);
    }
}

void ViewSet::showRouteFile(const MeasuredRoute& measured, int truckCount) {
    const int views = std::min(truckCount, count);
    const int tours = static_cast<int>(measured.tours.size());
    for (int t = 0; t < views && t < tours; ++t) {
        const int last = t + 1 == views ? tours : t + 1;
        std::vector<std::vector<int16_t>> shown(measured.tours.begin() + t,
                                                measured.tours.begin() + last);
        double length = 0.0;
        for (int k = t; k < last && k < static_cast<int>(measured.lengths.size()); ++k) {
            length += measured.lengths[static_cast<std::size_t>(k)];
        }
        routes[t].showFile(std::move(shown), length);
    }
}

} // namespace halvane
