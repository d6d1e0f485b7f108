#pragma once

#include "base/random.h"
#include "engine/genesis.h"
#include "engine/statistics.h"
#include "params/setup.h"
#include "services/headless_services.h"
#include "world/world.h"

namespace halvane {

// A world, its statistics and generators without a screen, as halvane-batch
// keeps them.
struct HeadlessRun {
    // False when genesis made no population.
    bool create(Setup& setup, GenesisMode mode = GenesisMode::New) {
        AcceptingDialogs dialogs;
        return genesis(mode, world, setup, statistics, random, dialogs) == GenesisResult::Created;
    }

    HeadlessServices services;
    World world{services};
    NullDisplay display;
    Statistics statistics{display};
    Random random;
};

} // namespace halvane
