/*
 * Logs the best population's figures per generation and picks out fewer of them for drawing. The
 * record step keeps the generations strictly rising, which the logarithmic thinning relies on to
 * tell points apart.
 */
#include "reports/convergence.h"

#include "engine/population.h"
#include "world/world.h"

#include <cmath>

namespace halvane {

void ConvergenceLog::record(const World& world, double seconds) {
    if (world.getPopulations() == 0) {
        return;
    }
    const Population& p = *world.populations[static_cast<std::size_t>(world.bestPopulation)];
    // With generation 50 logged last, a second 50 is skipped, while a 0 empties the log and
    // becomes its first point.
    if (!points_.empty() && p.generation <= points_.back().generation) {
        if (p.generation == points_.back().generation) {
            return;
        }
        points_.clear();
    }
    points_.push_back({p.generation, p.best, p.mean, p.poor, seconds});
}

std::vector<ConvergencePoint> ConvergenceLog::thinned(std::size_t limit) const {
    // A limit below 2 also returns the whole log, which keeps the division by limit - 1 below from
    // dividing by zero.
    if (points_.size() <= limit || limit < 2) {
        return points_;
    }
    std::vector<ConvergencePoint> drawn;
    drawn.reserve(limit);
    const std::size_t last = points_.size() - 1;
    for (std::size_t k = 0; k < limit; ++k) {
        // Eleven points with a limit of 5 give the indices 0, 2, 5, 7 and 10.
        drawn.push_back(points_[k * last / (limit - 1)]);
    }
    return drawn;
}

// Point k of the limit lies at place n^(k / (limit - 1)) of the n; where
// several fall on one place the next free one is taken.
std::vector<ConvergencePoint> ConvergenceLog::thinnedLogarithmic(std::size_t limit) const {
    if (points_.size() <= limit || limit < 2) {
        return points_;
    }
    std::vector<ConvergencePoint> drawn;
    drawn.reserve(limit);
    const double n = static_cast<double>(points_.size());
    std::size_t next = 0;
    for (std::size_t k = 0; k < limit && next < points_.size(); ++k) {
        const double place = std::pow(n, static_cast<double>(k) / static_cast<double>(limit - 1));
        // Places count from 1 and indices from 0: 100 points with a limit of 5 give places 1, 3,
        // 10, 32 and 100, so indices 0, 2, 9, 31 and 99.
        const auto at = std::max(next, static_cast<std::size_t>(std::lround(place)) - 1);
        drawn.push_back(points_[std::min(at, points_.size() - 1)]);
        next = at + 1;
    }
    // Replacing the last point instead of adding one keeps the count within the limit.
    if (drawn.back().generation != points_.back().generation) {
        drawn.back() = points_.back();
    }
    return drawn;
}

} // namespace halvane
