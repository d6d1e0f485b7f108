#pragma once

#include "world/world.h"

#include <array>
#include <cstdint>

namespace halvane {

// What an improvement step runs: Or-opt with k = orOpt-1 .. 0, then 2-opt
// when twoOpt, over one table of distances.
struct ImprovementSettings {
    int16_t orOpt = 0;
    bool twoOpt = false;
    bool reversedRuns = false; // EXTOROPT
    uint64_t distances = 0;    // the table's stamp

    bool operator==(const ImprovementSettings&) const = default;
};

// The last route of a tour in which a whole improvement step finds no move,
// kept as each city's position. Whether a move gains depends only on the
// cities it touches and on the distances, so a move that touches only runs
// of this route gains nothing in any later route either: the step need not
// weigh it again. Copies of the tour copy it; no change of the route voids it.
class LocalOptimum {
public:
    static constexpr uint8_t absent = 0xFF;

    bool holdsFor(const ImprovementSettings& settings) const {
        return known_ && settings_ == settings;
    }
    // Keeps the route; a route that visits a city twice is not kept.
    void record(const int16_t* cities, int count, const ImprovementSettings& settings) {
        position_.fill(absent);
        known_ = false;
        for (int p = 0; p < count; ++p) {
            uint8_t& at = position_[static_cast<std::size_t>(cities[p])];
            if (at != absent) {
                return;
            }
            at = static_cast<uint8_t>(p);
        }
        count_ = static_cast<int16_t>(count);
        settings_ = settings;
        known_ = true;
    }
    // The city's position in the kept route, or absent.
    int position(int16_t city) const { return position_[static_cast<std::size_t>(city)]; }
    int16_t count() const { return count_; }

private:
    std::array<uint8_t, World::maxCities> position_{};
    int16_t count_ = 0;
    ImprovementSettings settings_;
    bool known_ = false;
};

} // namespace halvane
