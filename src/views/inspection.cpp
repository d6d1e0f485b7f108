/*
 * Steps through a loaded plan by holding back a number of packs per truck. The constructor keeps
 * one copy of the plan for reference and another to trim. Both buttons' methods move the shared
 * count and end in show, which rebuilds the trimmed copy and hands it to the truck views.
 */
#include "views/inspection.h"

#include "plan/evaluation.h"
#include "views/view_set.h"
#include "world/world.h"

#include <cstdio>
#include <limits>

namespace halvane {

PackingInspection::PackingInspection(const Individual& best)
    : bestCopy_(best.world()), working_(best.world()) {
    bestCopy_.assign(best);
}

std::string PackingInspection::caption() const {
    char text[32];
    std::snprintf(text, sizeof text, "Take away %d Packs.", takeAway_);
    return text;
}

void PackingInspection::more(ViewSet& views, WindowSystem& windows) {
    if (takeAway_ > 0) {
        --takeAway_;
    }
    show(views, windows);
}

void PackingInspection::less(ViewSet& views, WindowSystem& windows) {
    // The count stops at the 16-bit limit instead of wrapping to a negative one.
    if (takeAway_ < std::numeric_limits<int16_t>::max()) {
        ++takeAway_;
    }
    show(views, windows);
}

// Every trim starts from the untouched plan.
void PackingInspection::show(ViewSet& views, WindowSystem& windows) {
    // Trimming changes the working copy, so without this reset going from 3 packs to 2 would cut 2
    // more from tours already short of 3.
    working_.assign(bestCopy_);
    for (int t = 0; t < working_.tourCount(); ++t) {
        hideLast(working_.tours[t], takeAway_);
    }
    const World& world = working_.world();
    if (world.testFlags(flag::PACKING)) {
        for (int t = 0; t < world.getTrucks(); ++t) {
            views.copyTruckTour(t, working_.tours[t]);
        }
    }
    views.repaintTruckViews(world.getTrucks(), windows);
}

} // namespace halvane
