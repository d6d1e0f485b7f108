#pragma once

#include "base/random.h"
#include "engine/genesis.h"
#include "engine/population.h"
#include "engine/statistics.h"
#include "params/setup.h"
#include "support/recording_services.h"
#include "world/world.h"

#include <vector>

namespace halvane::test {

// A world made the way the workbench makes it: genesis from `setup`.
class GenesisWorld {
public:
    GenesisResult create(GenesisMode mode = GenesisMode::New) {
        AcceptingDialogs dialogs;
        return genesis(mode, world, setup, statistics, random, dialogs);
    }

    Population& population() { return *world.populations[0]; }
    Population& offspring() { return population().alternative(); }

    // The kinds of A's individuals from index `from` on.
    std::vector<OperatorKind> kindsFrom(int from) {
        std::vector<OperatorKind> kinds;
        for (int i = from; i < offspring().count; ++i) {
            kinds.push_back(offspring().individual(i).kind);
        }
        return kinds;
    }

    halvane::Setup setup;
    RecordingServices services;
    World world{services};
    NullDisplay display;
    Statistics statistics{display};
    Random random;
};

} // namespace halvane::test
