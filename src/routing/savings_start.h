#pragma once

#include "routing/customer_packs.h"

#include <cstdint>
#include <vector>

namespace halvane {

class Individual;

// A constructed plan for a fleet: Clarke and Wright's savings. Every customer
// starts on a route of its own; the pairs of customers, the length joining
// them saves (d(0, i) + d(0, j) - d(i, j)) largest first, join the two routes
// they end when they end different routes and the joined demand stays within
// the mass capacity. Only the pairs of a customer and one of its `nearest`
// nearest cities are weighed, so that large worlds sort O(n) pairs. Draws no
// random numbers. The scratch is reused: an object serves one thread.
class SavingsStart {
public:
    static constexpr int nearest = 40;

    // Whether the world lets it apply: ROUTING without PACKING, a fleet of two
    // trucks or more, closed routes and symmetric distances.
    static bool applies(const Individual& plan);
    // Rebuilds `plan` as the savings plan, truck k serving route k; false,
    // with the plan left as it is, where it does not apply or the routes
    // outnumber the trucks.
    bool build(Individual& plan);

private:
    struct Pair {
        int64_t saving;
        int16_t a;
        int16_t b;
    };
    void listPairs(const Individual& plan);
    void join(int16_t a, int16_t b);
    void reverse(int16_t head);

    CustomerPacks packs_;
    std::vector<Pair> pairs_;
    std::vector<int16_t> next_, previous_; // along a route, -1 at its ends
    std::vector<int16_t> routeOf_;         // a route by its first customer's number when built
    std::vector<int16_t> head_, tail_;     // by route
    std::vector<int64_t> load_;            // by route
    std::vector<int16_t> customers_;
    std::vector<int32_t> ends_;
};

} // namespace halvane
