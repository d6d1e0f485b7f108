#pragma once

#include "engine/workers.h"

namespace halvane {

class HeuristicPacks;
class MatePool;
class OperatorStats;
class Population;
class Random;
class World;

// The members of A from `from` to `to` - 1: the children of a mutation phase
// that took the improvement phase's first member moves as they were made.
struct ImprovedChildren {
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
// operators and moves did there. Given `improved` (and no `stats`), each
// child of the mutation phase takes the moves the improvement phase runs
// before its first population move as soon as it is made, on the workers,
// while the calling thread makes the next: no operator after it reads the
// child before then. The improvement phase, given the same `improved`,
// leaves those moves out for them.
void crossoverPhase(const World& world, Population& p, MatePool& pool, Random& random,
                    const Workers& workers, OperatorStats* stats = nullptr);
void mutationPhase(const World& world, Population& p, MatePool& pool, Random& random,
                   const Workers& workers, OperatorStats* stats = nullptr,
                   ImprovedChildren* improved = nullptr);
void improvementPhase(const World& world, Population& p, MatePool& pool, Random& random,
                      const Workers& workers, HeuristicPacks* later = nullptr,
                      OperatorStats* stats = nullptr, const ImprovedChildren* improved = nullptr);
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
