/*
 * Keeps one point per generation of the best population, in strictly rising order, and thins the
 * log for drawing.
 */
#include "reports/convergence.h"

#include "engine/population.h"
#include "world/world.h"

namespace halvane {

void ConvergenceLog::record(const World& world) {
    if (world.getPopulations() == 0) {
        return;
    }
    const Population& p = *world.populations[static_cast<std::size_t>(world.bestPopulation)];
    if (!points_.empty() && p.generation <= points_.back().generation) {
        if (p.generation == points_.back().generation) {
            return;
        }
        points_.clear();
    }
    points_.push_back({p.generation, p.best, p.mean, p.poor});
}

std::vector<ConvergencePoint> ConvergenceLog::thinned(std::size_t limit) const {
    // A limit below 2 returns the whole log, since the spacing below divides by limit - 1.
    if (points_.size() <= limit || limit < 2) {
        return points_;
    }
    std::vector<ConvergencePoint> drawn;
    drawn.reserve(limit);
    const std::size_t last = points_.size() - 1;
    for (std::size_t k = 0; k < limit; ++k) {
        // Ten points and a limit of 4 give indexes k * 9 / 3, that is 0, 3, 6 and 9.
        drawn.push_back(points_[k * last / (limit - 1)]);
    }
    return drawn;
}

} // namespace halvane
