#pragma once

#include "plan/individual.h"
#include "plan/tour.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace halvane {

// The trial of a move that rewrites two trucks of a plan: begin() copies the
// trucks into two scratch tours, the move rewrites those, and keep() or
// tryKeep() copies them back over the trucks. The pair also holds the fitness
// (length plus penalties) of every truck as last measured, which a move judged
// by fitness must beat, and walks the pairs of trucks that a round of moves
// scans.
class ScratchPair {
public:
    explicit ScratchPair(Individual& plan)
        : plan_(plan), tours_{Tour(plan.world()), Tour(plan.world())} {}

    // Evaluates truck t and keeps its fitness.
    void measure(int t);
    int32_t fitness(int t) const { return fitness_[index(t)]; }

    // Starts a move on trucks a and b: the scratch tours become their copies.
    void begin(int a, int b);
    Tour& first() { return tours_[0]; }
    Tour& second() { return tours_[1]; }
    const Tour& first() const { return tours_[0]; }
    const Tour& second() const { return tours_[1]; }

    // Copies the scratch tours over the trucks; their fitness is left as it was.
    void keep();
    // Evaluates the scratch tours and keeps them when their fitness sums to
    // less than the trucks'; the trucks' fitness is then that of the trucks
    // as they stay, the fitness evaluating them now would give.
    bool tryKeep();

    // One round of moves: scan(a, b) for every ordered pair of trucks, a != b,
    // in order, true when it made a move; true when a scan did. A scan reads
    // only its two trucks, so a pair whose trucks no move changed since its
    // last scan, which made none, would make none again: it is skipped.
    template <typename Scan> bool eachPair(Scan scan) {
        bool moved = false;
        for (int a = 0; a < plan_.tourCount(); ++a) {
            for (int b = 0; b < plan_.tourCount(); ++b) {
                if (a == b || unchangedSinceScan(a, b)) {
                    continue;
                }
                scanned_[index(a)][index(b)] = ++clock_;
                moved = scan(a, b) || moved;
            }
        }
        return moved;
    }
    // Every truck changed outside the pair's moves: every pair is scanned again.
    void changedAll() { changed_.fill(++clock_); }

private:
    static std::size_t index(int t) { return static_cast<std::size_t>(t); }
    // Stamps of one clock: a truck's when keep() last rewrote it, a pair's
    // when its last scan began.
    bool unchangedSinceScan(int a, int b) const {
        const uint32_t scanned = scanned_[index(a)][index(b)];
        return changed_[index(a)] < scanned && changed_[index(b)] < scanned;
    }

    Individual& plan_;
    std::array<Tour, 2> tours_;
    int a_ = 0;
    int b_ = 0;
    std::array<int32_t, Individual::maxTours> fitness_{};
    uint32_t clock_ = 0;
    std::array<uint32_t, Individual::maxTours> changed_{};
    std::array<std::array<uint32_t, Individual::maxTours>, Individual::maxTours> scanned_{};
};

} // namespace halvane
