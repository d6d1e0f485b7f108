/*
 * Builds the services first, then the world on them, the statistics and generators, and last the
 * Evolution working on these.
 */
#include "engine/headless_run.h"

#include <utility>

namespace halvane {

HeadlessParts::HeadlessParts(std::unique_ptr<HeadlessServices> services)
    : ownServices(std::move(services)), ownWorld(*ownServices), ownStatistics(noDisplay) {}

HeadlessRun::HeadlessRun(int threads, std::unique_ptr<HeadlessServices> services)
    : HeadlessParts(std::move(services)), Evolution(ownWorld, ownRandom, ownStatistics, threads) {}

} // namespace halvane
