#pragma once

#include "engine/workers.h"
#include "packing/pack_moves.h"
#include "params/flags.h"
#include "routing/cross_truck_moves.h"
#include "routing/route_passes.h"
#include "world/world.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace halvane {

class HeuristicPacks;
class Individual;
class MatePool;
class OperatorStats;
class Population;
class Random;

// What the improvement phase hands its moves: the population whose
// alternative population A they improve, and the route passes of the world.
struct MoveContext {
    const World& world;
    Population& p;
    MatePool& pool;
    Random& random;
    const Workers& workers;
    // Where the heuristic packing may leave its members for the step after
    // the phase to pack; null to pack them now.
    HeuristicPacks* later;
    RoutePasses passes;
    // A move that applies starts from packed trucks: nothing waits for later.
    bool packedNeeded = false;
    // Where the moves' counts go; null when nobody collects them.
    OperatorStats* stats = nullptr;
};

// A move on one member of A that draws no random numbers: the phase runs it on
// the workers, a member a task, the moves of consecutive rows in one task.
using MemberMove = void (*)(Individual&, const MoveContext&);
// A move on A as a whole, on the calling thread, its draws in their order.
using PopulationMove = void (*)(MoveContext&);

struct MoveRow {
    std::string_view name;         // the setup key that switches it on
    uint32_t half;                 // flag::ROUTING or flag::PACKING: off with it
    bool (*applies)(const World&); // whether it runs in the world, its half on
    MemberMove onMember;           // one of the two
    PopulationMove onPopulation;
    // Busy ticks per member of A, ticked with its half on whether or not it applies.
    int ticks = 0;
    // It starts from packed trucks.
    bool needsPacked = false;

    bool runsIn(const World& world) const { return world.testFlags(half) && applies(world); }
};

// The HeuristicPack operator: picks the members of A to pack (the draws of
// SORTORDER, DESTRMUT or the parents' pick) and packs them with the heuristic,
// or with MAXSPACE on maximal empty spaces.
void heuristicPackMove(MoveContext& context);

namespace move_rows {

inline bool crossApplies(const World& world) {
    return world.testFlags(flag::CROSSOPT) && world.tourCount >= 2;
}

} // namespace move_rows

// The improvement moves in the order the phase runs them; a new move is a
// function of its own and a row here.
inline constexpr auto moveTable = [] {
    using namespace move_rows;
    return std::array{
        // Or-opt and 2-opt, granular under GRANULAR: the moves between
        // trucks start from routes they had their turn on.
        MoveRow{"OrOpt", flag::ROUTING,
                [](const World& w) {
                    return w.getOrOpt() != 0 || w.testFlags(flag::TWOOPT) || crossApplies(w);
                },
                [](Individual& member, const MoveContext& c) { c.passes.run(member); }, nullptr, 2},
        MoveRow{"CROSSOPT", flag::ROUTING, crossApplies,
                [](Individual& member, const MoveContext& c) { crossTruckStep(member, c.passes); },
                nullptr},
        MoveRow{"HeuristicPack", flag::PACKING, [](const World&) { return true; }, nullptr,
                heuristicPackMove},
        MoveRow{"PACKMOVE", flag::PACKING,
                [](const World& w) { return w.testFlags(flag::PACKMOVE) && w.tourCount >= 2; },
                [](Individual& member, const MoveContext&) { packMoveStep(member); }, nullptr, 0,
                true},
    };
}();

} // namespace halvane
