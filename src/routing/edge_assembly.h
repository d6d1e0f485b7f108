#pragma once

#include <cstdint>
#include <vector>

namespace halvane {

class Individual;
class Random;
class Tour;
class World;

// The edge-assembly crossover of two closed routes over the same cities, one
// AB-cycle an E-set. The edges of either route but not both split into
// AB-cycles, alternately an edge of the child's route (A) and one of the
// mate's (B), by walks that start at random cities and take one of two free
// edges at random. Each of the first cycles in turn swaps its A edges for its
// B edges in A; the subtours this leaves are joined, smallest first, by the
// cheapest exchange of an edge of the subtour for an edge of another near one
// of its cities. The child is the shortest of these tours. The scratch is
// sized by the world's cities once and reused: an object serves one thread.
class EdgeAssembly {
public:
    // The most AB-cycles tried, each giving one candidate child.
    static constexpr int maxCandidates = 30;
    // The nearest cities of a city among which a subtour seeks its exchange.
    static constexpr int nearest = 10;

    // Replaces `child`'s route by the shortest candidate, or leaves it when
    // the routes have the same edges; returns the closed length of its route
    // as the exchanged edges give it. Both routes hold the same cities, at
    // least five of them (canCross tells), and the world's distances are symmetric.
    int64_t cross(Tour& child, const Tour& mate, Random& random);
    // Whether the routes hold the same cities, at least five.
    bool canCross(const Tour& a, const Tour& b);

private:
    void prepare(const World& world, const Tour& a, const Tour& b);
    void buildCycles(Random& random);
    void takeEdge(std::vector<int16_t>& free, std::vector<int8_t>& count, int16_t u, int16_t v);
    void dropOpen(int16_t city);
    void keepCycle(int from, int to);
    // The candidate of cycle `c` in `work_`; returns its gain over A.
    int64_t assemble(const World& world, const Tour& a, int c);
    int64_t labelSubtours(const Tour& a);
    int64_t joinSmallest(const World& world, const Tour& a);
    void clearSubtours(const Tour& a);
    void writeRoute(Tour& child) const;

    std::vector<int16_t> linkA_, linkB_; // each city's two neighbours in A and B
    std::vector<int16_t> freeA_, freeB_; // the edges not yet in a cycle, two a city
    std::vector<int8_t> countA_, countB_;
    std::vector<int16_t> open_;      // the cities with free A edges
    std::vector<int32_t> openSlot_;  // a city's place in open_, or -1
    std::vector<int16_t> path_;      // the walk, A and B edges alternately
    std::vector<int32_t> onPath_;    // a city's place on the walk, even and odd, or -1
    std::vector<int16_t> cycles_;    // every cycle's cities, an A edge first
    std::vector<int32_t> cycleEnds_; // where each cycle ends in cycles_
    std::vector<int16_t> work_, best_;
    // Each city's subtour, -1 off the route. Every call leaves every city -1:
    // a route may hold a part of the world's cities, and the join weighs the
    // near cities of a subtour, which may lie off it.
    std::vector<int32_t> subtour_;
    std::vector<int32_t> size_;  // each subtour's cities, 0 once joined
    std::vector<int16_t> first_; // a city of each subtour
    std::vector<int16_t> members_;
};

// The EAX crossover with the SEX wrapper of the route crossovers: changes the
// drawn truck's route of `child` (a copy of the first parent) with `mate`'s
// when both hold the same cities, at least five, RET2DEP closes the routes and
// the distances are symmetric; otherwise the child keeps its tours. Each
// thread has its own scratch.
void eaxOperator(Individual& child, const Individual& mate, Random& random);

} // namespace halvane
