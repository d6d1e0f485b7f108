#pragma once

#include "plan/individual.h"
#include "plan/tour.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace halvane {

// The trial of a move that rewrites two trucks of a plan: begin() copies the
// trucks into two scratch tours, the move rewrites those, and keep() or
// tryKeep() copies them back over the trucks. The pair also holds the fitness
// (length plus penalties) of every truck as last measured, which a move judged
// by fitness must beat, and walks the pairs of trucks that a round of moves
// scans. Its tours and tables are the calling thread's, kept from pair to pair
// (one pair at a time per thread), so that they stop allocating once warm.
class ScratchPair {
public:
    explicit ScratchPair(Individual& plan);

    // Evaluates truck t and keeps its fitness.
    void measure(int t);
    int32_t fitness(int t) const { return fitness_[index(t)]; }

    // Starts a move on trucks a and b: the scratch tours become their copies.
    void begin(int a, int b);
    Tour& first() { return kept_.first; }
    Tour& second() { return kept_.second; }
    const Tour& first() const { return kept_.first; }
    const Tour& second() const { return kept_.second; }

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
        return eachPair([](int, int) { return true; }, scan);
    }
    // The same for the pairs wanted(a, b) accepts; a pair it refuses is not
    // scanned and so is asked again in the next round.
    template <typename Wanted, typename Scan> bool eachPair(Wanted wanted, Scan scan) {
        bool moved = false;
        for (int a = 0; a < plan_.tourCount(); ++a) {
            for (int b = 0; b < plan_.tourCount(); ++b) {
                if (a == b || unchangedSinceScan(a, b) || !wanted(a, b)) {
                    continue;
                }
                scanned(a, b) = ++clock_;
                moved = scan(a, b) || moved;
            }
        }
        return moved;
    }
    // Every truck changed outside the pair's moves: every pair is scanned again.
    void changedAll();

    // What a thread keeps for its pairs: the scratch tours of one world, and
    // the tables by truck.
    struct Kept {
        explicit Kept(const World& world) : first(world), second(world) {}
        Tour first;
        Tour second;
        std::vector<int32_t> fitness;
        std::vector<uint32_t> changed;
        std::vector<uint32_t> scanned;
        uint32_t clock = 0;
    };

private:
    static std::size_t index(int t) { return static_cast<std::size_t>(t); }
    // Stamps of one clock, which runs on from pair to pair: a truck's when
    // keep() last rewrote it, a pair's when its last scan began. A new pair
    // stamps every truck changed, so stamps of earlier pairs count for nothing.
    bool unchangedSinceScan(int a, int b) {
        const uint32_t stamp = scanned(a, b);
        return changed_[index(a)] < stamp && changed_[index(b)] < stamp;
    }
    uint32_t& scanned(int a, int b) {
        return scanned_[index(a) * static_cast<std::size_t>(trucks_) + index(b)];
    }

    Individual& plan_;
    int trucks_;
    Kept& kept_;
    int a_ = 0;
    int b_ = 0;
    std::vector<int32_t>& fitness_;
    uint32_t& clock_;
    std::vector<uint32_t>& changed_;
    std::vector<uint32_t>& scanned_;
};

} // namespace halvane
