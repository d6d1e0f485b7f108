/*
 * Checks how genesis builds a world and its first population: the order of the dialogs and the
 * confirmation, what a refusal or a Cancel leaves behind, how an import differs from a random
 * world, and which parameters reach the world. The fixture's scripted dialogs edit the setup,
 * genesis copies the setup into the world, and the dialogs and warnings write to one shared log,
 * so their order can be compared as a list. A refusal that can be known from the setup comes
 * before the old world is destroyed; one that depends on the imported file comes after and leaves
 * an empty world.
 */
#include "base/random.h"
#include "engine/cycle.h"
#include "engine/genesis.h"
#include "engine/population.h"
#include "engine/statistics.h"
#include "params/setup_file.h"
#include "support/recording_services.h"
#include "support/temp_dir.h"
#include "world/world.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <functional>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

namespace halvane {
namespace {

using Log = std::vector<std::string>;

// Writes every warning into the shared log.
class LoggingServices : public test::RecordingServices {
public:
    explicit LoggingServices(Log& log) : log_(log) {}
    // Only the logging is added here: the answer comes from HeadlessServices, and the tests choose
    // it with answerWarnings().
    bool warning(const std::string& text) override {
        log_.push_back("warning " + text);
        return HeadlessServices::warning(text);
    }

private:
    // Held by reference and shared with the dialogs, so a warning takes its place between the
    // dialog names in the order it was asked.
    Log& log_;
};

// Dialogs that log their turn, apply an edit and answer OK, except the one
// named in `cancel`.
class ScriptedDialogs : public GenesisDialogs {
public:
    explicit ScriptedDialogs(Log& log) : log_(log) {}

    bool worldDialog(halvane::Setup& setup) override { return answer("world", setup); }
    bool populationDialog(halvane::Setup& setup) override { return answer("population", setup); }
    bool parameterDialog(halvane::Setup& setup) override { return answer("parameter", setup); }
    bool selectFileDialog(halvane::Setup& setup) override { return answer("select", setup); }

    // Empty cancels nothing, because no dialog goes by an empty name.
    std::string cancel;
    // Called with the name of the dialog, so that one function can change the setup in a chosen
    // dialog only. By default it changes nothing.
    std::function<void(const std::string&, halvane::Setup&)> edit = [](auto&, auto&) {};

private:
    // The name is logged before the Cancel test, so a cancelled dialog still shows as the last
    // entry. Its edit is skipped, which leaves the setup as the dialog found it.
    bool answer(const std::string& dialog, halvane::Setup& setup) {
        log_.push_back(dialog);
        if (dialog == cancel) {
            return false;
        }
        edit(dialog, setup);
        return true;
    }

    Log& log_;
};

class GenesisTest : public testing::Test {
protected:
    // Works on the fixture's own world, so a second call replaces the world the first one made,
    // with the confirmation that calls for.
    GenesisResult make(GenesisMode mode = GenesisMode::New) {
        return genesis(mode, world, setup, statistics, random, dialogs);
    }

    // A first world, with the journal cleared afterwards.
    void makeFirst() {
        ASSERT_EQ(make(), GenesisResult::Created);
        log.clear();
    }

    // Needs a world with a population: after a failed import populations[0] is null and must not
    // be reached through here.
    Population& population() { return *world.populations[0]; }

    // What a genesis leaves when it fails after the old world was destroyed: no cities, trucks,
    // flags, populations or distances, and a stopped run.
    void expectEmpty() {
        EXPECT_EQ(world.getCities(), 0);
        EXPECT_EQ(world.getTrucks(), 0);
        EXPECT_EQ(world.getPopulations(), 0);
        EXPECT_EQ(world.getFlags(), 0u);
        EXPECT_EQ(world.populations[0], nullptr);
        EXPECT_EQ(world.alternatives[0], nullptr);
        EXPECT_FALSE(world.distances.built());
        EXPECT_EQ(world.running, 0);
    }

    // The order of these members matters: services and dialogs refer to log, world to services and
    // statistics to display, so each is declared after what it uses and destroyed before it.
    Log log;
    halvane::Setup setup;
    LoggingServices services{log};
    World world{services};
    NullDisplay display;
    Statistics statistics{display};
    Random random;
    ScriptedDialogs dialogs{log};
};

// One genesis with its expected log. An empty cancel lets every dialog answer OK; declineWarning
// answers the confirmation with no.
struct OrderCase {
    const char* why;
    bool existingWorld;
    uint32_t extraFlags;
    GenesisMode mode;
    const char* cancel; // the dialog that answers Cancel
    bool declineWarning;
    Log expected;
    GenesisResult result;
};

// GoogleTest finds this by its name and prints the reason for a case instead of its raw bytes.
void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << c.why;
}

class GenesisOrder : public GenesisTest, public testing::WithParamInterface<OrderCase> {};

TEST_P(GenesisOrder, DialogsAndConfirmationComeInOrder) {
    const OrderCase& c = GetParam();
    SCOPED_TRACE(c.why);
    if (c.existingWorld) {
        // Made before the extra flags are set, so they act only on the genesis under test. Its own
        // dialogs are cleared from the log.
        makeFirst();
    }
    // Null when there is no earlier world. After a successful genesis it may point to a population
    // that is gone, so it is only compared, never followed.
    const Population* old = world.populations[0].get();
    setup.setFlags(c.extraFlags);
    dialogs.cancel = c.cancel;
    services.answerWarnings(!c.declineWarning);
    EXPECT_EQ(make(c.mode), c.result);
    EXPECT_EQ(log, c.expected);
    // The same address shows that the old population was kept, not built again with equal
    // contents.
    if (c.result == GenesisResult::Cancelled && c.existingWorld) {
        EXPECT_EQ(world.populations[0].get(), old) << "the old world stays";
        EXPECT_EQ(world.getPopulations(), 1);
    }
}

// The prefix LoggingServices adds, followed by the question for a world that has a population; one
// with cities only is called a World.
const std::string destroyPopulation = "warning This will destroy your Population";

// The full order is world, population, parameter, confirmation, file choice. A Cancel cuts the
// list after the dialog that gave it, and without an old world the confirmation drops out.
INSTANTIATE_TEST_SUITE_P(
    Genesis, GenesisOrder,
    testing::Values(OrderCase{"first world: nothing to confirm",
                              false,
                              0,
                              GenesisMode::New,
                              "",
                              false,
                              {"world", "population", "parameter"},
                              GenesisResult::Created},
                    OrderCase{"every world asks for its trucks",
                              false,
                              flag::PACKING,
                              GenesisMode::New,
                              "",
                              false,
                              {"world", "population", "parameter"},
                              GenesisResult::Created},
                    OrderCase{"a population is named before it goes",
                              true,
                              0,
                              GenesisMode::New,
                              "",
                              false,
                              {"world", "population", "parameter", destroyPopulation},
                              GenesisResult::Created},
                    // The empty FileName opens no file.
                    OrderCase{"Import asks for the file after the confirmation",
                              true,
                              0,
                              GenesisMode::Import,
                              "",
                              false,
                              {"world", "population", "parameter", destroyPopulation, "select"},
                              GenesisResult::ImportRejected},
                    OrderCase{"Cancel in the World dialog",
                              true,
                              flag::PACKING,
                              GenesisMode::New,
                              "world",
                              false,
                              {"world"},
                              GenesisResult::Cancelled},
                    OrderCase{"Cancel in the Population dialog",
                              true,
                              flag::PACKING,
                              GenesisMode::New,
                              "population",
                              false,
                              {"world", "population"},
                              GenesisResult::Cancelled},
                    OrderCase{"Cancel in the Parameter dialog",
                              true,
                              0,
                              GenesisMode::New,
                              "parameter",
                              false,
                              {"world", "population", "parameter"},
                              GenesisResult::Cancelled},
                    OrderCase{"confirmation declined",
                              true,
                              0,
                              GenesisMode::New,
                              "",
                              true,
                              {"world", "population", "parameter", destroyPopulation},
                              GenesisResult::Cancelled}));

TEST_F(GenesisTest, LaterCancelKeepsWhatEarlierDialogsAccepted) {
    makeFirst();
    dialogs.edit = [](const std::string& dialog, halvane::Setup& s) {
        if (dialog == "world") {
            s.setCities(12);
        }
    };
    dialogs.cancel = "parameter";
    EXPECT_EQ(make(), GenesisResult::Cancelled);
    // The accepted edit stays in the setup, but the world is filled from it only after the last
    // dialog and the confirmation, so it still has its 30 cities.
    EXPECT_EQ(setup.getCities(), 12);
    EXPECT_EQ(world.getCities(), 30);
}

TEST_F(GenesisTest, ConfirmationNamesWhatWillBeDestroyed) {
    EXPECT_TRUE(confirmDestroy(world));
    EXPECT_TRUE(log.empty()) << "an empty world goes without a question";
    // Cities without a population are enough to make confirmDestroy ask, and the question then
    // speaks of the World.
    world.setCitiesInUse(10);
    services.answerWarnings(false);
    EXPECT_FALSE(confirmDestroy(world));
    EXPECT_EQ(log, Log{"warning This will destroy your World"});
    EXPECT_EQ(world.getCities(), 10);
}

TEST_F(GenesisTest, SameSetupGivesTheSameWorldAndPopulation) {
    setup.setFlags(flag::PACKING);
    ASSERT_EQ(make(), GenesisResult::Created);
    // Copied, because the second genesis writes its cities into the same world.
    const auto cities = world.cities;
    // The first member is kept in an individual of its own, since the second genesis replaces the
    // population it came from.
    Individual first(world);
    first.assign(population().individual(0));
    world.start();
    // These turns draw random numbers and change the population. The second genesis gives the same
    // world only if it seeds the generator again and takes nothing over from the run.
    for (int i = 0; i < 3; ++i) {
        runGeneration(world, random, statistics);
    }
    ASSERT_EQ(make(), GenesisResult::Created);
    for (std::size_t c = 0; c < 30; ++c) {
        EXPECT_EQ(world.cities[c].x, cities[c].x);
        EXPECT_EQ(world.cities[c].pack.size, cities[c].pack.size);
    }
    EXPECT_EQ(population().individual(0).getFitness(), first.getFitness());
    const Tour& again = population().individual(0).tours[0];
    // Stops the test when the lengths differ, because the comparison below reads as many cities
    // from both tours.
    ASSERT_EQ(again.cityCount, first.tours[0].cityCount);
    EXPECT_TRUE(std::equal(again.cities.begin(), again.cities.begin() + again.cityCount,
                           first.tours[0].cities.begin()));
    EXPECT_EQ(population().generation, 1);
    EXPECT_EQ(world.running, 0);
}

TEST_F(GenesisTest, ResetsTheStatisticsAndCountsTheFirstStep) {
    makeFirst();
    world.start();
    // Adds a second step to the totals. With 30 members they would hold 60 here, and a genesis
    // that did not reset them would bring them to 90.
    runGeneration(world, random, statistics);
    ASSERT_EQ(make(), GenesisResult::Created);
    const auto& totals = statistics.totalCounts;
    // The start value sets the type of the sum, so int64_t keeps the addition in 64 bits.
    EXPECT_EQ(std::accumulate(totals.begin(), totals.end(), int64_t{0}), population().count);
    // Genesis counts the whole first population as survivors, so this one entry already makes up
    // the total.
    EXPECT_EQ(totals[static_cast<std::size_t>(OperatorKind::Survivor)], population().count);
    EXPECT_EQ(statistics.bestFitness, population().best);
}

TEST_F(GenesisTest, OperatorRulesChangeOnlyTheWorldsCopy) {
    setup.setFlags(flag::NWSE);
    setup.setTrucks(1);
    ASSERT_EQ(make(), GenesisResult::Created);
    // One truck excludes these operators, but the rules act on the world after the copy. The setup
    // keeps its 10, ready for a later world with more trucks.
    EXPECT_EQ(world.getSwap(), 0);
    EXPECT_EQ(world.getTAP(), 0);
    EXPECT_FALSE(world.testFlags(flag::NWSE));
    EXPECT_EQ(setup.getSwap(), 10);
    EXPECT_EQ(setup.getTAP(), 10);
    EXPECT_TRUE(setup.testFlags(flag::NWSE));
    EXPECT_EQ(world.tourCount, 1);
}

// The shape of a world and what applyOperatorRules must leave of its rates: 10 where kept, 0 where
// excluded.
struct RuleCase {
    const char* why;
    int16_t trucks;
    uint32_t flags;
    int16_t maxIndividuals;
    bool swapAndTap;  // kept at 10
    bool crossovers;  // Cyclic, Order, PMX, XOver kept at 10
    int16_t matePool; // 100 unless forced
};

void PrintTo(const RuleCase& c, std::ostream* os) {
    *os << c.why;
}

class OperatorRules : public testing::TestWithParam<RuleCase> {};

TEST_P(OperatorRules, ZeroTheRatesTheShapeExcludes) {
    const RuleCase& c = GetParam();
    SCOPED_TRACE(c.why);
    HeadlessServices services;
    // Built by hand without genesis, so the rates are the 10 a new World starts with and only the
    // rules can have changed them.
    World world(services);
    world.setTrucksInUse(c.trucks);
    // NWSE is set in every case, so that the rule for one truck has a flag to clear and the case
    // of three trucks shows it kept.
    world.setFlagWord(c.flags | flag::NWSE);
    world.setMaxIndividuals(c.maxIndividuals);
    applyOperatorRules(world);
    const uint16_t kept = 10;
    EXPECT_EQ(world.getSwap(), c.swapAndTap ? kept : 0);
    EXPECT_EQ(world.getTAP(), c.swapAndTap ? kept : 0);
    EXPECT_EQ(world.testFlags(flag::NWSE), c.trucks != 1);
    for (const uint16_t rate :
         {world.getCyclic(), world.getOrder(), world.getPMX(), world.getXOver()}) {
        EXPECT_EQ(rate, c.crossovers ? kept : 0);
    }
    EXPECT_EQ(world.getMatePoolSize(), c.matePool);
    EXPECT_EQ(world.getInversion(), kept) << "other rates stay";
}

// Swap and TAP stay only with several trucks. The crossovers stay only with one truck, one of the
// two halves and more than one individual, so the first and fourth rows keep them.
INSTANTIATE_TEST_SUITE_P(
    Genesis, OperatorRules,
    testing::Values(
        // one truck: nothing to swap between trucks, NWSE has one sector
        RuleCase{"one truck", 1, flag::ROUTING, 30, false, true, 100},
        // several trucks: the crossovers mix whole routes
        RuleCase{"three trucks", 3, flag::ROUTING, 30, true, false, 100},
        RuleCase{"both halves", 1, flag::ROUTING | flag::PACKING, 30, false, false, 100},
        RuleCase{"packing only keeps the crossovers", 1, flag::PACKING, 30, false, true, 100},
        // a single survivor has no mate
        RuleCase{"one individual", 1, flag::ROUTING, 1, false, false, 1}));

TEST_F(GenesisTest, TooFewCitiesAreRefusedWithTheReasonBeforeTheOldWorldGoes) {
    makeFirst();
    // Started so that the check on running below can tell a world left alone from one that was
    // stopped.
    world.start();
    setup.setCities(5);
    setup.setTrucks(4); // four cities cannot give four trucks two each
    EXPECT_EQ(make(), GenesisResult::TooFewCities);
    EXPECT_EQ(services.information(),
              "Unable to create valid Individuals\n4 trucks need at least 9 cities (the depot "
              "and 2 for each truck); the world has 5\n");
    EXPECT_EQ(world.getPopulations(), 1) << "refused before the old world went";
    EXPECT_EQ(world.running, 1);
    EXPECT_EQ(log, (Log{"world", "population", "parameter"})) << "no confirmation asked";
    setup.setTrucks(1);
    log.clear();
    EXPECT_EQ(make(), GenesisResult::Created);
    // The confirmation appears now because the refusal left the old population in place.
    EXPECT_EQ(log, (Log{"world", "population", "parameter", destroyPopulation}));
}

// Just enough cities, whose random shares mostly leave a truck short: every
// seed still gives a population.
TEST_F(GenesisTest, WorldsWithTwoCitiesPerTruckAreMadeOnEverySeed) {
    // With the depot and two cities for each truck, 4 trucks need 9 and 3 need 7, so these shapes
    // have 0, 2 and 1 cities to spare.
    const struct {
        int16_t trucks;
        int16_t cities;
    } shapes[] = {{4, 9}, {4, 11}, {3, 8}};
    // Makes genesis take its seed from the clock passed in below, which answers with the loop's
    // own number. Without the flag the 40 rounds would repeat one seed.
    setup.setFlags(flag::RNDSEED);
    for (const auto& shape : shapes) {
        setup.setTrucks(shape.trucks);
        setup.setCities(shape.cities);
        for (std::time_t seed = 1; seed <= 40; ++seed) {
            SCOPED_TRACE(std::to_string(shape.trucks) + " trucks, " + std::to_string(shape.cities) +
                         " cities, seed " + std::to_string(seed));
            ASSERT_EQ(genesis(GenesisMode::New, world, setup, statistics, random, dialogs,
                              [seed] { return seed; }),
                      GenesisResult::Created)
                << services.takeInformation();
            for (int i = 0; i < population().count; ++i) {
                for (const Tour& tour : population().individual(i).tours) {
                    // cityCount includes the depot, hence the 1 added to the least number of
                    // cities to visit.
                    EXPECT_GE(tour.cityCount, 1 + Individual::minCitiesPerTour);
                }
            }
        }
    }
}

// The Fleet key gives the world its trucks in place of Trucks, needs no
// cities per truck, and lets a member's truck stay empty; a new world starts
// without the masses, capacity and fleet an earlier one had.
TEST_F(GenesisTest, FleetKeyMakesTheTrucksAndANewWorldForgetsLoads) {
    // A Fleet above 0 decides the number of tours, whatever Trucks says: 1 truck with fleet 3
    // gives 3. With fleet 0 the rule of two cities for each truck holds, so 4 trucks refuse 8
    // cities, while a fleet of 4 accepts 5.
    const struct {
        int16_t trucks;
        int16_t fleet;
        int16_t cities;
        GenesisResult result;
        int16_t tours;
    } cases[] = {
        {1, 3, 30, GenesisResult::Created, 3},
        {4, 0, 8, GenesisResult::TooFewCities, 0},
        {4, 4, 5, GenesisResult::Created, 4},
        {2, 0, 30, GenesisResult::Created, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.trucks) + " trucks, fleet " + std::to_string(c.fleet));
        // Left in the world as if an earlier one had loads, so that a new world has something to
        // forget.
        world.massCapacity = 7;
        world.fleet = 9;
        world.cities[3].mass = 5;
        setup.setTrucks(c.trucks);
        setup.setFleet(c.fleet);
        setup.setCities(c.cities);
        ASSERT_EQ(make(), c.result) << services.takeInformation();
        // A refused genesis does not touch the old world, so the values set above would still be
        // there.
        if (c.result != GenesisResult::Created) {
            continue;
        }
        EXPECT_EQ(world.massCapacity, 0);
        EXPECT_EQ(world.fleet, 0);
        EXPECT_EQ(world.cities[3].mass, 0);
        EXPECT_EQ(world.tourCount, c.tours);
        EXPECT_EQ(world.getTrucks(), c.tours);
        // A world made by the Fleet key answers true although its fleet member was just reset to
        // 0, so the two must not be taken for each other.
        EXPECT_EQ(world.fleetWorld(), c.fleet > 0);
        bool empty = false;
        for (int i = 0; i < population().count; ++i) {
            EXPECT_EQ(population().individual(i).tours.size(), std::size_t(c.tours));
            for (const Tour& tour : population().individual(i).tours) {
                // The least number is asked of the world because it depends on the Fleet key,
                // which allows a tour of the depot alone.
                EXPECT_GE(tour.cityCount, 1 + Individual::leastCitiesPerTour(world));
                empty = empty || tour.cityCount == 1;
            }
        }
        // Four trucks share four cities: some member leaves one empty.
        EXPECT_EQ(empty, c.cities == 5);
    }
}

class ImportGenesisTest : public GenesisTest {
protected:
    // Puts the name into the setup only when the file is chosen, after the confirmation. It
    // replaces an edit set earlier, and the name is captured by value, so a temporary string may
    // be passed.
    void useFile(const std::string& name) {
        dialogs.edit = [name](const std::string& dialog, halvane::Setup& s) {
            if (dialog == "select") {
                s.setFileName(name);
            }
        };
    }
    test::TempDir dir;
};

TEST_F(ImportGenesisTest, ImportedWorldKeepsTheFilesShape) {
    setup.setFlags(flag::PACKING);
    // The first half gives the number of cities and their places, the second the truck size and a
    // line for each city. PACKING is set above so that the second half is read as well.
    useFile(dir.write("world.txt", "3\n500 500\n100 200\n900 850\n"
                                   "3\n500 300 300\n0 0 0 0\n120 80 60 900\n75 75 140 1200\n"));
    ASSERT_EQ(make(GenesisMode::Import), GenesisResult::Created);
    EXPECT_EQ(world.getCities(), 3);
    EXPECT_EQ(world.cities[2].x, 900);
    EXPECT_EQ(world.getTruckSize(), (Triple{500, 300, 300}));
    // The world takes its 3 cities from the file, while the setup keeps the number it would use
    // for a random world.
    EXPECT_EQ(setup.getCities(), 30);
    EXPECT_EQ(world.getPopulations(), 1);
    // rfind with position 0 finds the text only at the very start, so this tests a prefix and lets
    // further messages follow.
    EXPECT_EQ(services.information().rfind("Importing 3 Cities\n", 0), 0u);
}

// A native file brings no masses: the world's are forgotten, as a random world's.
TEST_F(ImportGenesisTest, ANativeImportForgetsMassesAndFleet) {
    world.massCapacity = 7;
    world.fleet = 3;
    world.cities[1].mass = 5;
    useFile(dir.write("world.txt", "3\n500 500\n100 200\n900 850\n"));
    ASSERT_EQ(make(GenesisMode::Import), GenesisResult::Created);
    EXPECT_EQ(world.massCapacity, 0);
    EXPECT_EQ(world.fleet, 0);
    EXPECT_EQ(world.cities[1].mass, 0);
    EXPECT_EQ(world.tourCount, 1);
}

TEST_F(ImportGenesisTest, NoChoiceGivesARandomWorld) {
    useFile(dir.path("missing.txt"));
    // A cancelled dialog skips its edit, so the name of the missing file never reaches the setup.
    // Unlike a Cancel in the earlier dialogs, this one still gives a world.
    dialogs.cancel = "select";
    ASSERT_EQ(make(GenesisMode::Import), GenesisResult::Created);
    EXPECT_EQ(world.getCities(), 30);
    EXPECT_EQ(world.worldSize, 1000.0);
    EXPECT_EQ(services.information(), "");
}

// A random world in its place would pass for the imported one.
TEST_F(ImportGenesisTest, MissingFileIsNamedAndNothingIsBuilt) {
    makeFirst();
    const std::string missing = dir.path("missing.txt");
    useFile(missing);
    EXPECT_EQ(make(GenesisMode::Import), GenesisResult::ImportRejected);
    EXPECT_EQ(services.information(), "Cannot open '" + missing + "': no world was imported\n");
    // The old world went with the confirmation, before the file was opened, so it cannot be kept
    // here.
    expectEmpty();
}

// Without either half an import reads nothing: a world of no cities would
// crash the first individual. Known before the file is chosen, so the old
// world stays.
TEST_F(ImportGenesisTest, BothHalvesClearAreRefusedBeforeTheOldWorldGoes) {
    const std::pair<const char*, void (*)(halvane::Setup&)> cases[] = {
        {"ROUTING cleared", [](halvane::Setup& s) { s.clearFlags(flag::ROUTING); }},
        {"a setup file without a flag line",
         [](halvane::Setup& s) { readSetupText(s, "Cities: 5\n"); }},
    };
    for (const auto& [why, change] : cases) {
        SCOPED_TRACE(why);
        // Undoes the flags the row before cleared, without which makeFirst() could still build a
        // world, but not one for the usual setup.
        setup = halvane::Setup{};
        makeFirst();
        // Drops the text gathered so far, so that the comparison below sees only the message of
        // the refused import.
        services.takeInformation();
        const Population* old = world.populations[0].get();
        change(setup);
        // A readable file with five cities, so the refusal can only come from the flags. The log
        // without "select" shows that it was not even chosen.
        useFile(dir.write("world.txt", "5\n0 0\n1 1\n2 2\n3 3\n4 4\n"));
        EXPECT_EQ(make(GenesisMode::Import), GenesisResult::NothingToImport);
        EXPECT_EQ(log, (Log{"world", "population", "parameter"}));
        EXPECT_EQ(services.takeInformation(),
                  "ROUTING and PACKING are both clear, so there is nothing to import\n");
        EXPECT_EQ(world.populations[0].get(), old);
        EXPECT_EQ(world.getCities(), 30);
    }
}

// A random world has its cities whatever the flags; it runs, optimising nothing.
TEST_F(GenesisTest, RandomWorldWithBothHalvesClearRuns) {
    setup.clearFlags(flag::ROUTING | flag::PACKING);
    ASSERT_EQ(make(), GenesisResult::Created);
    EXPECT_EQ(world.getCities(), 30);
    world.start();
    for (int i = 0; i < 3; ++i) {
        runGeneration(world, random, statistics);
    }
    // Genesis made step 1 and the three turns add one each, although there is nothing to optimise.
    EXPECT_EQ(population().generation, 4);
}

TEST_F(ImportGenesisTest, TooFewImportedCitiesForTheTrucksAreNamed) {
    makeFirst();
    setup.setTrucks(2);
    useFile(dir.write("world.txt", "3\n500 500\n100 200\n900 850\n"));
    // The early check sees the setup's 30 cities, enough for 2 trucks. Only after reading does the
    // world have 3, fewer than 1 + 2 * 2 = 5, hence a different result from TooFewCities and an
    // empty world.
    EXPECT_EQ(make(GenesisMode::Import), GenesisResult::NoValidIndividuals);
    const std::string information = services.information();
    // The import writes its own messages first, so the comparison starts at the reason. If that is
    // missing, substr throws and the test fails.
    EXPECT_EQ(
        information.substr(information.find("Unable")),
        "Unable to create valid Individuals\n2 trucks need at least 5 cities (the depot and 2 "
        "for each truck); the world has 3\n");
    expectEmpty();
}

TEST_F(ImportGenesisTest, RejectedFileLeavesAnEmptyWorld) {
    makeFirst();
    // This file opens but does not begin with a number of cities, so it fails in reading, not in
    // opening.
    useFile(dir.write("bad.txt", "many cities\n"));
    EXPECT_EQ(make(GenesisMode::Import), GenesisResult::ImportRejected);
    EXPECT_NE(services.information(), "");
    expectEmpty();
}

TEST_F(GenesisTest, ParameterCommandRecopiesTheEvolutionParameters) {
    setup.setTrucks(2);
    makeFirst();
    world.start();
    dialogs.edit = [](const std::string&, halvane::Setup& s) {
        s.setCyclic(7);
        s.setInversion(3);
        s.setTrucks(3);
        // Replaces the whole flag word: ROUTING goes, while PACKING, UPRIGHT and FRAGILE come in.
        // Of these changes only TWOOPT may reach a world that is already built.
        s.setFlagWord(flag::PACKING | flag::TWOOPT | flag::UPRIGHT | flag::FRAGILE);
    };
    refreshParameters(world, setup, dialogs);
    EXPECT_EQ(world.getCyclic(), 0) << "two trucks still exclude crossovers";
    EXPECT_EQ(world.getInversion(), 3);
    // The dialog put 3 trucks into the setup, but the tours were made for 2, so the number stays
    // until the next genesis.
    EXPECT_EQ(world.getTrucks(), 2);
    EXPECT_TRUE(world.testFlags(flag::TWOOPT));
    // the table and the populations were made for these
    EXPECT_TRUE(world.testFlags(flag::ROUTING));
    EXPECT_FALSE(world.testFlags(flag::PACKING));
    EXPECT_FALSE(world.testFlags(flag::UPRIGHT | flag::FRAGILE)) << "the loads were made without";
    // The command works on a running world and leaves it running.
    EXPECT_EQ(world.running, 1);

    dialogs.cancel = "parameter";
    dialogs.edit = [](const std::string&, halvane::Setup& s) { s.setInversion(9); };
    // Set by hand because a cancelled dialog skips its edit. The setup now differs from the world,
    // so a copy made in spite of the Cancel would show as 9.
    setup.setInversion(9);
    refreshParameters(world, setup, dialogs);
    EXPECT_EQ(world.getInversion(), 3);
}

// The neighbour lists are the world's, built with it for its Neighbours and
// remade or dropped when the Parameter command changes GRANULAR or Neighbours.
TEST_F(GenesisTest, GranularWorldsKeepNeighbourListsOfTheirNeighbours) {
    // GRANULAR and the list length are set before the first genesis, which builds the lists along
    // with the world.
    setup.setFlags(flag::GRANULAR);
    setup.setNeighbours(4);
    setup.setRuinSize(6);
    makeFirst();
    EXPECT_EQ(world.getRuinSize(), 6);
    ASSERT_NE(world.neighbourLists(), nullptr);
    EXPECT_EQ(world.neighbourLists()->count(), 4);

    // Changing only Neighbours has to remake the lists of the existing world, from 4 to 7 for a
    // city, without a new genesis.
    dialogs.edit = [](const std::string&, halvane::Setup& s) { s.setNeighbours(7); };
    refreshParameters(world, setup, dialogs);
    ASSERT_NE(world.neighbourLists(), nullptr);
    EXPECT_EQ(world.neighbourLists()->count(), 7);
    dialogs.edit = [](const std::string&, halvane::Setup& s) { s.clearFlags(flag::GRANULAR); };
    refreshParameters(world, setup, dialogs);
    EXPECT_EQ(world.neighbourLists(), nullptr);
    EXPECT_TRUE(confirmDestroy(world));
    EXPECT_EQ(world.neighbourLists(), nullptr);
}

TEST_F(GenesisTest, DisturbMutatesEveryIndividualAndResetsTheTemperature) {
    disturb(world, random); // nothing to disturb yet
    // Set before the world is made, which takes its start temperature from the setup.
    setup.setStartTemperature(42.0);
    makeFirst();
    // Moved away from the start value, as after a long run, so that the return to 42 must be the
    // work of disturb().
    population().temperature = 1.0;
    disturb(world, random);
    EXPECT_EQ(population().temperature, 42.0);
    for (int i = 0; i < population().count; ++i) {
        // The kind names the operator that last made the member. ASSERT ends the test at the first
        // member left out, and the index tells which.
        ASSERT_EQ(population().individual(i).kind, OperatorKind::Translocation) << i;
    }
}

} // namespace
} // namespace halvane
