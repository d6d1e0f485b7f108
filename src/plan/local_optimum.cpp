/*
 * Keeps a tour's route with the settings it was recorded under, and maps cities to route positions
 * through a table shared by the whole thread. Between uses each slot of the table holds absent:
 * the OptimumPositions constructor fills in the cities of its route and the destructor resets
 * those same slots. record() borrows the table too, so it must not run while another
 * OptimumPositions lives on the thread.
 */
#include "plan/local_optimum.h"

#include "base/binary_stream.h"

#include <algorithm>

namespace halvane {

namespace {

// Every city absent, but while an OptimumPositions holds the buffer.
int32_t* threadPositions(int cities) {
    thread_local std::vector<int32_t> positions;
    if (positions.size() < static_cast<std::size_t>(cities)) {
        positions.resize(static_cast<std::size_t>(cities), LocalOptimum::absent);
    }
    return positions.data();
}

} // namespace

void LocalOptimum::record(const int16_t* cities, int count, const ImprovementSettings& settings) {
    known_ = false;
    route_.assign(cities, cities + count);
    const int16_t highest = count > 0 ? *std::max_element(cities, cities + count) : int16_t{0};
    // The temporary dies at the end of this condition, so the table is free again before either
    // outcome. An empty route counts as distinct and is kept.
    if (!OptimumPositions(route_, highest + 1).distinct()) {
        return;
    }
    settings_ = settings;
    known_ = true;
}

OptimumPositions::OptimumPositions(std::span<const int16_t> route, int cities)
    : route_(route), positions_(threadPositions(cities)) {
    for (std::size_t p = 0; p < route.size(); ++p) {
        int32_t& at = positions_[static_cast<std::size_t>(route[p])];
        if (at != LocalOptimum::absent) {
            // A repeated city keeps its first position: route 4, 7, 4 leaves city 4 at 0.
            distinct_ = false;
        } else {
            at = static_cast<int32_t>(p);
        }
    }
}

OptimumPositions::~OptimumPositions() {
    for (const int16_t city : route_) {
        positions_[static_cast<std::size_t>(city)] = LocalOptimum::absent;
    }
}

void LocalOptimum::save(BinaryWriter& out, uint64_t distances) const {
    out.putList(route_);
    const bool known = known_ && settings_.distances == distances;
    out.put(known);
    out.put(settings_.orOpt);
    out.put(settings_.twoOpt);
    out.put(settings_.reversedRuns);
    out.put(settings_.granular);
    out.put(settings_.threeOpt);
}

void LocalOptimum::load(BinaryReader& in, uint64_t distances) {
    in.getList(route_);
    in.get(known_);
    in.get(settings_.orOpt);
    in.get(settings_.twoOpt);
    in.get(settings_.reversedRuns);
    in.get(settings_.granular);
    in.get(settings_.threeOpt);
    // The stamp is set even when nothing was known; holdsFor() still refuses then through known_.
    settings_.distances = distances;
}

} // namespace halvane
