#pragma once

#include "base/random.h"
#include "engine/evolution.h"
#include "engine/statistics.h"
#include "services/headless_services.h"
#include "world/world.h"

#include <memory>

namespace halvane {

// What a run without a screen works on, made before the Evolution over it.
struct HeadlessParts {
    explicit HeadlessParts(std::unique_ptr<HeadlessServices> services);

    std::unique_ptr<HeadlessServices> ownServices;
    World ownWorld;
    NullDisplay noDisplay;
    Statistics ownStatistics;
    Random ownRandom;
};

// An Evolution that owns its services, world, statistics and generators: the one of
// halvane-batch, the Python module and the benchmarks. Information texts
// collect in the services; a fatal message ends the process unless the
// services given do otherwise.
class HeadlessRun : private HeadlessParts, public Evolution {
public:
    explicit HeadlessRun(int threads = 1, std::unique_ptr<HeadlessServices> services =
                                              std::make_unique<HeadlessServices>());

    HeadlessServices& services() { return *ownServices; }
};

} // namespace halvane
