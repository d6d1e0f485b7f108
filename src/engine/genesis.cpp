#include "engine/genesis.h"

#include "base/random.h"
#include "engine/cycle.h"
#include "engine/operator_table.h"
#include "engine/population.h"
#include "engine/start_plan.h"
#include "engine/statistics.h"
#include "params/setup.h"
#include "plan/individual.h"
#include "routing/savings_start.h"
#include "services/services.h"
#include "world/import.h"
#include "world/random_world.h"
#include "world/world.h"

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>

namespace halvane {

namespace {

// Frees the populations and the distances and leaves the world empty. The
// city records, worldSize, bestPopulation and running keep their values.
void destroyWorld(World& world) {
    // Goes through every slot, not just those in use: a createPopulations that fails leaves its
    // last population in a slot not yet counted.
    for (std::size_t i = 0; i < world.populations.size(); ++i) {
        world.alternatives[i].reset();
        world.populations[i].reset();
    }
    world.releaseDistances();
    world.setCitiesInUse(0);
    world.setTrucksInUse(0);
    world.setPopulationsInUse(0);
    world.setFlagWord(0);
}

// A genesis that fails after the old world was destroyed leaves an empty,
// stopped world behind.
GenesisResult abandon(World& world, GenesisResult result) {
    destroyWorld(world);
    world.stop();
    return result;
}

std::string tooFewCities(int cities, int trucks) {
    return std::to_string(trucks) + (trucks == 1 ? " truck needs" : " trucks need") + " at least " +
           std::to_string(Individual::citiesNeeded(trucks)) + " cities (the depot and " +
           std::to_string(Individual::minCitiesPerTour) + " for each truck); the world has " +
           std::to_string(cities);
}

// The trucks of the world's plans: the Fleet key's, else the imported file's
// fleet, else the Trucks key's.
int16_t trucksOf(const World& world) {
    if (world.getFleet() > 0) {
        return world.getFleet();
    }
    return world.fleet > 0 ? world.fleet : world.getTrucks();
}

// The primary generator takes the low 16 bits of the seed and the second all 32. Seeds 1 and 65537
// therefore start the primary alike and differ only in the second. The world's flags must be set
// before this call.
void seed(const World& world, Random& random, const SeedClock& clock) {
    const uint32_t seed = world.testFlags(flag::RNDSEED) ? clockSeed(clock()) : fixedSeed;
    random.seedPrimary(static_cast<uint16_t>(seed));
    random.seedSecond(seed);
}

// Cities and truck size are set here because copyEvolutionParameters leaves the world's shape
// alone.
void makeRandomWorld(World& world, const Setup& setup, Random& random) {
    world.setCitiesInUse(setup.getCities());
    world.setTruckSize(setup.getTruckSize());
    world.worldSize = 1000.0;
    randomWorld(world, random);
}

// The evolution parameters that genesis and the Parameter command both copy
// into the world; the world's shape (Cities, TruckSize) and FileName never.
void copyEvolutionParameters(World& world, const Setup& setup) {
    world.setGenerationLag(setup.getGenerationLag());
    world.setMaxIndividuals(setup.getMaxIndividuals());
    for (const OperatorRow& row : operatorTable) {
        if (row.hasRate()) {
            row.rate.set(world, row.rateIn(setup));
        }
    }
    world.setOrOpt(setup.getOrOpt());
    world.setNeighbours(setup.getNeighbours());
    world.setRuinSize(setup.getRuinSize());
    world.setMatePoolSize(setup.getMatePoolSize());
    world.setMigration(setup.getMigration());
    world.setStopAtGeneration(setup.getStopAtGeneration());
    world.setAlpha(setup.getAlpha());
    world.setSigma(setup.getSigma());
    world.setNiche(setup.getNiche());
    world.setDisturb(setup.getDisturb());
    world.setAfter(setup.getAfter());
    world.setStartTemperature(setup.getStartTemperature());
    world.setAnnealFactor(setup.getAnnealFactor());
    world.setMassCheck(setup.getMassCheck());
    world.setSettled(setup.getSettled());
    world.setFocus(setup.getFocus());
    world.setThreeOpt(setup.getThreeOpt());
    world.setDiversity(setup.getDiversity());
}

// The flags that shape the world's distance table and populations stay as
// genesis made them: changing them under an existing population would leave
// it without a table, or with an alternative population it does not use.
// The loading rules stay too: the population's loads and fitness were made under them.
constexpr uint32_t structuralFlags = flag::ROUTING | flag::PACKING | flag::ALTPOP | flag::GRMATRIX |
                                     flag::SUPPORT | flag::DELIVERY | flag::UPRIGHT | flag::FRAGILE;

// False when no valid individual could be created: the world has too few cities.
bool createPopulations(World& world, const Setup& setup, Random& random,
                       StartPlan* start = nullptr) {
    world.setPopulationsInUse(0);
    while (world.getPopulations() < setup.getPopulations()) {
        const std::size_t i = static_cast<std::size_t>(world.getPopulations());
        world.populations[i] = makePopulation(world);
        if (world.testFlags(flag::ALTPOP)) {
            world.alternatives[i] = makePopulation(world);
            world.populations[i]->attachAlternative(*world.alternatives[i]);
        }
        if (!world.populations[i]->fillAlternative(random)) {
            return false;
        }
        if (setup.getSavings() != 0) {
            // After the random plans, so that their draws stay as they were.
            SavingsStart savings;
            savings.build(world.populations[i]->alternative().individual(0));
        }
        if (i == 0 && start != nullptr) {
            start->place(world.populations[i]->alternative().individual(0));
        }
        world.setPopulationsInUse(static_cast<int16_t>(i + 1));
    }
    return true;
}

} // namespace

std::time_t systemTime() {
    return std::time(nullptr);
}

uint32_t clockSeed(std::time_t reading) {
    // Keeps the reading modulo 2^32, so a wider time value loses its upper bits.
    return static_cast<uint32_t>(reading);
}

GenesisResult genesis(GenesisMode mode, World& world, Setup& setup, Statistics& statistics,
                      Random& random, GenesisDialogs& dialogs, const SeedClock& clock,
                      StartPlan* start) {
    if (!dialogs.worldDialog(setup)) {
        return GenesisResult::Cancelled;
    }
    if (!dialogs.populationDialog(setup)) {
        return GenesisResult::Cancelled;
    }
    if (!dialogs.parameterDialog(setup)) {
        return GenesisResult::Cancelled;
    }
    // Refused before the old world goes: the file could not change the answer.
    if (mode == GenesisMode::Import && nothingToImport(setup.getFlags())) {
        world.services().information(std::string(nothingToImportText));
        return GenesisResult::NothingToImport;
    }
    // A random world has the Setup's cities; an import's count is known only
    // from its file. A fleet needs no city per truck.
    if (mode == GenesisMode::New && setup.getFleet() == 0 &&
        setup.getCities() < Individual::citiesNeeded(setup.getTrucks())) {
        world.services().information(std::string(noValidIndividualsText) + "\n" +
                                     tooFewCities(setup.getCities(), setup.getTrucks()));
        return GenesisResult::TooFewCities;
    }
    if (!confirmDestroy(world)) {
        return GenesisResult::Cancelled;
    }
    statistics.reset();
    world.setFlagWord(setup.getFlags());
    world.setSupportShare(setup.getSupportShare());
    world.setCargoVolume(setup.getCargoVolume());
    world.setLoadingTree(setup.getLoadingTree());
    world.setTrucksInUse(setup.getTrucks());
    world.setFleet(setup.getFleet());
    world.forgetLoads();
    seed(world, random, clock);

    bool imported = false;
    if (mode == GenesisMode::Import && dialogs.selectFileDialog(setup)) {
        switch (importWorld(world, setup)) {
        case ImportResult::Imported:
            imported = true;
            break;
        case ImportResult::Rejected:
            return abandon(world, GenesisResult::ImportRejected);
        case ImportResult::NotOpened:
            // A random world in its place would pass for the imported one.
            world.services().information("Cannot open '" + setup.getFileName() +
                                         "': no world was imported");
            return abandon(world, GenesisResult::ImportRejected);
        case ImportResult::Stopped:
            return abandon(world, GenesisResult::ImportStopped);
        }
    }
    if (!imported) {
        makeRandomWorld(world, setup, random);
    }
    world.buildDistances();
    copyEvolutionParameters(world, setup);
    world.updateNeighbourLists();
    world.setTrucksInUse(trucksOf(world));
    world.tourCount = world.getTrucks();
    applyOperatorRules(world);

    // Only an import can bring too few cities this far.
    if (!createPopulations(world, setup, random, start)) {
        world.services().information(std::string(noValidIndividualsText) + "\n" +
                                     tooFewCities(world.getCities(), world.getTrucks()));
        return abandon(world, GenesisResult::NoValidIndividuals);
    }
    stepPopulations(world, random, statistics);
    world.stop();
    return GenesisResult::Created;
}

bool repopulate(World& world, const Setup& setup, Random& random, Statistics& statistics) {
    for (std::size_t i = 0; i < world.populations.size(); ++i) {
        world.alternatives[i].reset();
        world.populations[i].reset();
    }
    statistics.reset();
    if (!createPopulations(world, setup, random)) {
        return false;
    }
    stepPopulations(world, random, statistics);
    return true;
}

// Asks only about what would be lost: populations first, else cities, and nothing for an empty
// world. A refusal returns false with the world untouched; otherwise the world is emptied before
// returning true.
bool confirmDestroy(World& world) {
    const char* question = world.getPopulations() != 0 ? "This will destroy your Population"
                           : world.getCities() != 0    ? "This will destroy your World"
                                                       : nullptr;
    if (question != nullptr && !world.services().warning(question)) {
        return false;
    }
    destroyWorld(world);
    return true;
}

void refreshParameters(World& world, Setup& setup, GenesisDialogs& dialogs) {
    if (!dialogs.parameterDialog(setup)) {
        return;
    }
    world.setFlagWord((setup.getFlags() & ~structuralFlags) | (world.getFlags() & structuralFlags));
    copyEvolutionParameters(world, setup);
    world.updateNeighbourLists();
    applyOperatorRules(world);
    // Members settled under the old moves are improved under the new ones.
    for (int i = 0; i < world.getPopulations(); ++i) {
        world.populations[static_cast<std::size_t>(i)]->settled = 0;
    }
}

void disturb(World& world, Random& random) {
    for (int i = 0; i < world.getPopulations(); ++i) {
        world.populations[static_cast<std::size_t>(i)]->disturb(world.getDisturb(), random);
    }
}

void applyOperatorRules(World& world) {
    const auto zeroRates = [&world](auto applies) {
        for (const OperatorRow& row : operatorTable) {
            if (applies(row)) {
                row.rate.set(world, 0);
            }
        }
    };
    const auto noCrossovers = [&zeroRates] {
        zeroRates([](const OperatorRow& row) { return row.use == OperatorUse::Crossover; });
    };
    if (world.getTrucks() == 1) {
        zeroRates([](const OperatorRow& row) { return row.betweenTrucks; });
        world.clearFlags(flag::NWSE);
    } else {
        zeroRates([](const OperatorRow& row) {
            return row.use == OperatorUse::Crossover && !row.betweenTrucks;
        });
    }
    if (world.testFlags(flag::PACKING) && world.testFlags(flag::ROUTING)) {
        noCrossovers();
    }
    if (world.getMaxIndividuals() == 1) {
        noCrossovers();
        world.setMatePoolSize(1);
    }
}

} // namespace halvane
