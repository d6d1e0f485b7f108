/*
 * Counts survivors by the operator that made them and decides what the display must redraw. A
 * population's step reports its best individual and its survivors here; recordBest() hands changed
 * tours to the display and raises flags, which refresh() turns into drawing and then clears.
 * Generation counts run from beginGeneration(), total counts from reset().
 */
#include "engine/statistics.h"

#include "base/binary_stream.h"
#include "plan/individual.h"
#include "world/world.h"

namespace halvane {

namespace {

std::size_t slot(OperatorKind kind) {
    return static_cast<std::size_t>(kind);
}

// The sum starts just above 0, so a share is 0 (not a division by zero)
// while nothing has been counted.
double share(const std::array<int64_t, operatorKindCount>& counts, OperatorKind kind) {
    double sum = 0.00001;
    for (const int64_t count : counts) {
        sum += static_cast<double>(count);
    }
    // With counts 3 and 1, the first kind gets 300 / 4.00001, just under 75.
    return 100.0 * static_cast<double>(counts[slot(kind)]) / sum;
}

} // namespace

void Statistics::reset() {
    // The largest 32-bit value, so a first best of any other fitness reaches the views.
    bestFitness = 0x7FFFFFFF;
    statusChanged = 1;
    viewsChanged = 1;
    totalCounts.fill(0);
    generationCounts.fill(0);
    operators.reset();
}

void Statistics::beginGeneration() {
    generationCounts.fill(0);
}

void Statistics::recordBest(const Individual& best, const World& world) {
    // A different fitness, not only a better one, reaches the views: they
    // follow the best plan even when it gets worse.
    if (best.getFitness() != bestFitness) {
        // Another plan of equal fitness does not get here, so the display keeps the earlier tours.
        viewsChanged = 1;
        bestFitness = best.getFitness();
        for (int t = 0; t < world.getTrucks(); ++t) {
            const Tour& tour = best.tour(t);
            if (world.testFlags(flag::ROUTING)) {
                display_->copyRouteTour(t, tour);
            }
            if (world.testFlags(flag::PACKING)) {
                display_->copyTruckTour(t, tour);
            }
        }
    }
    // Raised on every call, even when the best stayed the same.
    statusChanged = 1;
}

void Statistics::countSurvivor(OperatorKind kind) {
    ++totalCounts[slot(kind)];
    ++generationCounts[slot(kind)];
}

void Statistics::refresh(const World& world) {
    if (statusChanged != 0) {
        display_->drawStatus();
    }
    if (viewsChanged != 0) {
        for (int t = 0; t < world.getTrucks(); ++t) {
            if (world.testFlags(flag::ROUTING)) {
                display_->repaintRouteView(t);
            }
            if (world.testFlags(flag::PACKING)) {
                display_->repaintTruckView(t);
            }
        }
    }
    // With both flags down, another refresh() draws nothing until something raises them again.
    statusChanged = 0;
    viewsChanged = 0;
}

double Statistics::totalShare(OperatorKind kind) const {
    return share(totalCounts, kind);
}

double Statistics::generationShare(OperatorKind kind) const {
    return share(generationCounts, kind);
}

void Statistics::save(BinaryWriter& out) const {
    out.put(bestFitness);
    out.put(statusChanged);
    out.put(viewsChanged);
    out.put(totalCounts);
    out.put(generationCounts);
    operators.save(out);
}

// Reads the fields in the order save() writes them, so the two must change together.
void Statistics::load(BinaryReader& in) {
    in.get(bestFitness);
    in.get(statusChanged);
    in.get(viewsChanged);
    in.get(totalCounts);
    in.get(generationCounts);
    operators.load(in);
}

} // namespace halvane
