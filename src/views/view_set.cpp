#include "views/view_set.h"

#include "engine/statistics.h"
#include "services/services.h"
#include "views/arrange.h"
#include "world/world.h"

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

void ViewSet::rebuildViews(const World& world, Statistics& statistics, WindowSystem& windows) {
    destroyWindows(windows);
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

} // namespace halvane
