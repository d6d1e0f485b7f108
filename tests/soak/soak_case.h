#pragma once

#include "params/setup.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace halvane {
class Random;
class Statistics;
class World;
} // namespace halvane

namespace halvane::soak {

// A parameter set drawn from its seed: every flag (RNDSEED aside, so that the
// case repeats), operator rates from 0 to 65535, Cities from 5 to maxCities,
// one to four trucks (and a fleet of up to largestFleet in a quarter of the
// cases), trucks from empty to the largest size, and MatePoolSize
// and MaxIndividuals at and between their bounds.
halvane::Setup drawSetup(uint16_t seed, int16_t maxCities);

// Masses a case gives its world after genesis: none for a capacity of 0.
struct MassDraw {
    int32_t capacity = 0;
    // Every city but the depot gets a mass from 0 to `most`.
    int16_t most = 0;
    uint16_t seed = 0;
};

// Drawn from the case's seed, apart from its setup: half the cases count
// masses, with capacities from a single unit up and masses from far below to
// past the capacity.
MassDraw drawMasses(uint16_t seed);

// Several packs per city a case gives its world after genesis: none for
// `most` 0. Every city but the depot gets 1 to `most` packs, the first its
// own pack, the others smaller; the depot its pack or none. Each pack gets a
// mass as MassDraw gives them, and `fragileShare` percent of them are fragile.
struct PackDraw {
    int16_t most = 0;
    bool depotPack = false;
    int16_t fragileShare = 0;
    uint16_t seed = 0;
};

// Drawn from the case's seed, apart from its setup and masses: a third of the
// cases carry several packs per city.
PackDraw drawPacks(uint16_t seed);

// Gives the created world the drawn masses and packs, when there are any,
// and makes its populations anew with them. False when no population could
// be made.
bool giveLoads(halvane::World& world, const halvane::Setup& setup, halvane::Random& random,
               halvane::Statistics& statistics, const MassDraw& masses, const PackDraw& packs);

struct CaseOutcome {
    bool skipped = false; // genesis found no valid individuals for these parameters
    int generations = 0;  // generations run after genesis
    // Faults of the first generation that had any, each naming that generation.
    std::vector<std::string> faults;
};

// Genesis and then up to `generations` generations (fewer when the run stops
// itself), checking the population after genesis and after every generation,
// and at the end the best plan read back as a start plan.
// `generationEnded` is called after each one; a fatal message of the engine
// ends the process naming the case.
CaseOutcome runCase(const std::string& name, const halvane::Setup& setup, int generations,
                    const std::function<void()>& generationEnded = {}, const MassDraw& masses = {},
                    const PackDraw& packs = {});

} // namespace halvane::soak
