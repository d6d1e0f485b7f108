#pragma once

#include "plan/tour.h"

#include <array>
#include <cstdint>

namespace halvane {

class Individual;
class World;

// Two scratch tours for a move that rewrites trucks a and b of a plan: the
// move writes the trucks' new tours into them, then keeps them or not.
class ScratchPair {
public:
    explicit ScratchPair(const World& world) : tours_{Tour(world), Tour(world)} {}

    Tour& first() { return tours_[0]; }
    Tour& second() { return tours_[1]; }
    const Tour& first() const { return tours_[0]; }
    const Tour& second() const { return tours_[1]; }

    // Copies the scratch tours over trucks a and b.
    void keep(Individual& plan, int a, int b) const;
    // Evaluates the scratch tours and keeps them when their fitness (length
    // plus penalties) sums to less than `before`, the sum of the trucks'.
    bool keepIfFitter(Individual& plan, int a, int b, int64_t before);
    // After a keepIfFitter that kept them: the fitness of trucks a and b as
    // evaluating them now would give it, the trucks left as that leaves them.
    int32_t firstFitness() const { return fitness_[0]; }
    int32_t secondFitness() const { return fitness_[1]; }

private:
    std::array<Tour, 2> tours_;
    std::array<int32_t, 2> fitness_{};
};

} // namespace halvane
