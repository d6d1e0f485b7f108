#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace halvane {

class World;

// The optimal split of a giant tour into routes: its customers, in their
// order, cut into runs, each run a route from the depot (city 0) and, when
// closed, back; every run's demand at most the capacity (0 = none), a run of
// one customer always allowed. It finds the cuts of least total length by a
// shortest path over the tour's positions, each position reaching forward as
// far as the capacity lets (O(n × the longest run)); when that takes more
// routes than there are, again over layers of routes used. The scratch is
// reused: an object serves one thread.
class RouteSplit {
public:
    // Splits `tour` (customers, no depot) with `demands` (one a customer, in
    // tour order) into at most `routes` runs; false when no split within the
    // capacity has so few.
    bool split(const World& world, std::span<const int16_t> tour, std::span<const int64_t> demands,
               int64_t capacity, int routes, bool closed);
    // After a split: where each run ends in the tour (one past its last
    // customer), in order; the runs are nonempty.
    std::span<const int32_t> ends() const { return ends_; }
    // After a split: the runs' total length.
    int64_t length() const { return length_; }

private:
    // The runs that start at each position, as far as the capacity lets:
    // each is offered to `reach(from, to, length)` (to one past its last).
    template <typename Reach> void eachRun(int from, Reach reach) const;
    bool unlimited();
    bool layered(int routes);

    const World* world_ = nullptr;
    std::span<const int16_t> tour_;
    std::span<const int64_t> demands_;
    int64_t capacity_ = 0;
    bool closed_ = true;
    std::vector<int64_t> best_; // the least length to each position
    std::vector<int32_t> from_; // where the last run to it starts
    std::vector<int32_t> ends_;
    int64_t length_ = 0;
};

} // namespace halvane
