#pragma once

#include "base/thread_scratch.h"
#include "plan/tour.h"
#include "world/world.h"

#include <algorithm>
#include <cstdint>
#include <span>

namespace halvane {

// A route move judged by the edges it exchanges. Where that judgement is the
// change in length exactly, the move is simply made; where it may not be (a
// table that is not symmetric, or the cyclic moves of the full passes on an
// open route, whose ends they can shift), the route is saved before the move
// and measured after it, and the move is undone unless it shortened the route.
class CheckedMove {
public:
    CheckedMove(Tour& tour, bool exact) : tour_(tour), exact_(exact) {}

    bool exact() const { return exact_; }

    // Before the move.
    void begin() {
        if (!exact_) {
            before_ = length();
            saved_ = threadScratch<CheckedMove, int16_t>(static_cast<std::size_t>(tour_.cityCount));
            std::copy_n(tour_.cities.begin(), tour_.cityCount, saved_.begin());
        }
    }
    // After the move: true when it is kept, else the route is as it was.
    bool keep() {
        if (exact_ || length() < before_) {
            return true;
        }
        undo();
        return false;
    }
    // Puts the route back as begin() found it, after a move that was only tried.
    void undo() { std::copy_n(saved_.begin(), tour_.cityCount, tour_.cities.begin()); }

private:
    int64_t length() const {
        const World& world = tour_.world();
        const int n = tour_.cityCount;
        int64_t sum = 0;
        for (int i = 0; i + 1 < n; ++i) {
            sum += world.distance(tour_.city(i), tour_.city(i + 1));
        }
        return world.testFlags(flag::RET2DEP) && n > 0
                   ? sum + world.distance(tour_.city(n - 1), tour_.city(0))
                   : sum;
    }

    Tour& tour_;
    bool exact_;
    int64_t before_ = 0;
    // The route before the move, in a buffer of the thread: one move is
    // checked at a time.
    std::span<int16_t> saved_;
};

} // namespace halvane
