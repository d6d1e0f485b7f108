#pragma once

#include "engine/workers.h"

namespace halvane {

class HeuristicPacks;
class MatePool;
class OperatorStats;
class Population;
class Random;
class World;

// The members of A from `from` to `to` - 1, which took the improvement
// phase's first member moves during the mutation phase.
struct ImprovedMembers {
    int from = 0;
    int to = 0;
};

// The three phases of a generation that make offspring of P. Parents come
// from P, children go to P's alternative population; the improvement phase
// picks from the pool the mutation phase built and shares its route
// improvements and heuristic packings out to the workers. Given `later`, it
// only lists the members to pack there, for the step to pack them along with
// its evaluations; under PACKMOVE, whose moves start from the packed trucks,
// it packs them all the same. Given `stats`, each phase counts what its
// operators and moves did there. Given `improved` (and no `stats`), the
// members of A those moves would take and each child of the mutation phase
// take the moves the improvement phase runs before its first population move
// on the workers, the members at once and each child as soon as it is made,
// while the calling thread makes the next: no operator after it reads them
// before then, and the mutations read copies of the members they copy. The
// improvement phase, given the same `improved`, leaves those moves out for them.
void crossoverPhase(const World& world, Population& p, MatePool& pool, Random& random,
                    const Workers& workers, OperatorStats* stats = nullptr);
void mutationPhase(const World& world, Population& p, MatePool& pool, Random& random,
                   const Workers& workers, OperatorStats* stats = nullptr,
                   ImprovedMembers* improved = nullptr);
void improvementPhase(const World& world, Population& p, MatePool& pool, Random& random,
                      const Workers& workers, HeuristicPacks* later = nullptr,
                      OperatorStats* stats = nullptr, const ImprovedMembers* improved = nullptr);
// All on the calling thread.
inline void crossoverPhase(const World& world, Population& p, MatePool& pool, Random& random) {
    crossoverPhase(world, p, pool, random, Workers{});
}
inline void mutationPhase(const World& world, Population& p, MatePool& pool, Random& random) {
    mutationPhase(world, p, pool, random, Workers{});
}
inline void improvementPhase(const World& world, Population& p, MatePool& pool, Random& random) {
    improvementPhase(world, p, pool, random, Workers{});
}

} // namespace halvane
