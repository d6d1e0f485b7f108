#pragma once

#include "world/world.h"

#include <cstdint>
#include <span>
#include <vector>

namespace halvane {

class BinaryReader;
class BinaryWriter;

// What an improvement step runs: Or-opt with k = orOpt-1 .. 0, then 2-opt
// when twoOpt, over one table of distances.
struct ImprovementSettings {
    int16_t orOpt = 0;
    bool twoOpt = false;
    bool reversedRuns = false; // EXTOROPT
    uint64_t distances = 0;    // the table's stamp
    // The neighbour lists' length of the granular passes; 0 for the plain
    // ones, whose local optimum the granular passes do not reach.
    int granular = 0;
    bool threeOpt = false; // the granular 3-opt pass too

    bool operator==(const ImprovementSettings&) const = default;
};

// The last route of a tour in which a whole improvement step finds no move.
// Whether a move gains depends only on the cities it touches and on the
// distances, so a move that touches only runs of this route gains nothing in
// any later route either: the step need not weigh it again. Copies of the
// tour copy it; no change of the route voids it. It keeps the route alone,
// so that it grows with the tour; OptimumPositions looks its cities up.
class LocalOptimum {
public:
    static constexpr int absent = -1;

    bool holdsFor(const ImprovementSettings& settings) const {
        return known_ && settings_ == settings;
    }
    // Keeps the route; a route that visits a city twice is not kept.
    void record(const int16_t* cities, int count, const ImprovementSettings& settings);
    // The kept route.
    std::span<const int16_t> route() const { return route_; }
    int16_t count() const { return static_cast<int16_t>(route_.size()); }

    // The kept route and its settings. A stamp names a table of one process
    // only, so a checkpoint keeps the route only when it was made over the
    // table of `distances`, and the load gives it that table's stamp.
    void save(BinaryWriter& out, uint64_t distances) const;
    void load(BinaryReader& in, uint64_t distances);

private:
    // Assigned into its kept room, so that copies between tours stop
    // allocating once their routes have been as long.
    std::vector<int16_t> route_;
    ImprovementSettings settings_;
    bool known_ = false;
};

// The position of every city of a route, by city, in a buffer of the calling
// thread, for as long as the object lives (one at a time per thread); every
// other city is absent.
class OptimumPositions {
public:
    // The route's cities all lie below `cities`.
    OptimumPositions(std::span<const int16_t> route, int cities);
    ~OptimumPositions();
    OptimumPositions(const OptimumPositions&) = delete;
    OptimumPositions& operator=(const OptimumPositions&) = delete;

    int position(int16_t city) const { return positions_[static_cast<std::size_t>(city)]; }
    // Whether the route visits no city twice.
    bool distinct() const { return distinct_; }

private:
    std::span<const int16_t> route_;
    int32_t* positions_;
    bool distinct_ = true;
};

} // namespace halvane
