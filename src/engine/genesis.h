#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <string_view>

namespace halvane {

class Random;
class Setup;
class StartPlan;
class Statistics;
class World;

enum class GenesisMode { New, Import };

enum class GenesisResult {
    Created,
    Cancelled,          // a dialog or the confirmation was declined; nothing changed
    NothingToImport,    // ROUTING and PACKING were both clear; a message said so, nothing changed
    ImportRejected,     // the import file could not be opened or was malformed; a message said
                        // which, and the world is left empty
    TooFewCities,       // "Unable to create valid Individuals" and the cities the trucks need
                        // were shown before the old world went; nothing changed
    NoValidIndividuals, // an imported world has too few cities for the trucks: "Unable to
                        // create valid Individuals" and why were shown; the world is left empty
    ImportStopped,      // reading the import file gave up waiting for data
                        // (Services::stopReadingOn); nothing shown, the world is left empty
};

// What genesis shows, and a headless run reports, when it makes no population.
inline constexpr std::string_view noValidIndividualsText = "Unable to create valid Individuals";

// The dialogs genesis and the Parameter command run; the Population dialog
// (trucks and their size) for every world. Each edits the Setup and
// answers true for OK, false for Cancel.
class GenesisDialogs {
public:
    virtual ~GenesisDialogs() = default;
    virtual bool worldDialog(Setup& setup) = 0;
    virtual bool populationDialog(Setup& setup) = 0;
    virtual bool parameterDialog(Setup& setup) = 0;
    // Stores the chosen name in the Setup's FileName.
    virtual bool selectFileDialog(Setup& setup) = 0;
};

// Answers OK to every dialog and leaves the Setup as it is.
class AcceptingDialogs : public GenesisDialogs {
public:
    bool worldDialog(Setup&) override { return true; }
    bool populationDialog(Setup&) override { return true; }
    bool parameterDialog(Setup&) override { return true; }
    bool selectFileDialog(Setup&) override { return true; }
};

// The clock that RNDSEED seeds the generators from, read once per genesis:
// seconds as std::time gives them. A run can be repeated by handing genesis a
// clock that reads what the first run's did.
using SeedClock = std::function<std::time_t()>;
std::time_t systemTime();

// The seed a clock reading gives: the primary generator takes its low 16 bits,
// the second one all 32. Without RNDSEED both generators start from 1, as from
// a reading of 1.
uint32_t clockSeed(std::time_t reading);
inline constexpr uint32_t fixedSeed = 1;

// The operations the command table applies to the world as a whole. A start
// plan takes the first member of the first population before its first step;
// one that does not fit leaves the population as without it and says why.
GenesisResult genesis(GenesisMode mode, World& world, Setup& setup, Statistics& statistics,
                      Random& random, GenesisDialogs& dialogs, const SeedClock& clock = systemTime,
                      StartPlan* start = nullptr);
// Makes the populations of a created world anew, as genesis makes them, from
// its cities as they stand: a world whose cities were given masses after
// genesis evolves with them. False when no valid individual could be created.
bool repopulate(World& world, const Setup& setup, Random& random, Statistics& statistics);
bool confirmDestroy(World& world);
void refreshParameters(World& world, Setup& setup, GenesisDialogs& dialogs);
void disturb(World& world, Random& random);
void applyOperatorRules(World& world);

} // namespace halvane
