#pragma once

#include "base/placement.h"

#include <cstdint>
#include <span>
#include <vector>

namespace halvane {

class Individual;

// The packs of a plan's customers grouped by city, so that whole routes can be
// written anew: each customer goes with all its packs, each truck keeps its
// depot packs. The scratch is reused: an object serves one thread.
class CustomerPacks {
public:
    // Takes the packs of every customer the plan's tours carry.
    void gather(const Individual& plan);
    // Whether the plan carries a pack of the city.
    bool carries(int16_t city) const { return count(city) > 0; }
    // The summed mass of the city's packs.
    int64_t demand(const Individual& plan, int16_t city) const;
    // Truck r serves `customers` from ends[r - 1] (0 for the first) to
    // ends[r] - 1, the depot first; the trucks after the last run keep only
    // the depot. Every customer the plan carries is in one run.
    void write(Individual& plan, std::span<const int16_t> customers,
               std::span<const int32_t> ends) const;

private:
    int32_t count(int16_t city) const {
        const auto c = static_cast<std::size_t>(city);
        return first_[c + 1] - first_[c];
    }

    std::vector<int32_t> first_;   // each city's packs in packs_, by city, and one more
    std::vector<Placement> packs_; // by city
};

} // namespace halvane
