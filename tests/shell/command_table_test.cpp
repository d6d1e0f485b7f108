/*
 * Drives a command table by its command numbers and checks what each command asks of the user
 * interface and what it changes. One recorder plays both the windows and the dialogs and writes a
 * word per request into a log, while messages, warnings and their answers go through the recording
 * services. The fixture wires these to one Setup, world and random generator, so a test dispatches
 * a command and then compares the log, the messages, the world and the files in a temporary
 * directory. Later tests follow whole sequences: importing files, confirming a close, saving and
 * reopening a run.
 */
#include "shell/commands.h"

#include "base/random.h"
#include "engine/cycle.h"
#include "engine/figures.h"
#include "engine/genesis.h"
#include "engine/population.h"
#include "engine/statistics.h"
#include "reports/best_plan.h"
#include "support/recording_services.h"
#include "support/temp_dir.h"
#include "support/working_directory.h"
#include "world/import.h"
#include "world/world.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace halvane {
namespace {

// Records what the commands ask of the windows and the dialogs, one word per
// request, and the lines about files apart; every dialog answers OK and leaves
// the Setup as it is.
class Recorder : public Workbench, public CommandDialogs {
public:
    std::string log;

    void rebuildViews() override { note("rebuild"); }
    void destroyViewWindows() override { note("destroy-views"); }
    void arrange() override { note("arrange"); }
    void updateCheckMarks() override { note("marks"); }
    void runAbout() override { note("about"); }
    void inspect(const Individual&) override { note("inspect"); }
    void showConvergence() override { note("convergence"); }
    void showOperatorStatistics() override { note("operator statistics"); }
    void showRouteFile(const MeasuredRoute& measured) override {
        shownRoute = measured;
        note("route-file");
    }
    // The text comes in with the seed number now set and goes out with the answer, so what was
    // shown must be stored before it is overwritten.
    bool askSeedNumber(std::string& text) override {
        shownSeedNumber = text;
        text = seedNumber;
        return note("seed-number");
    }
    // Lines about files stay out of the log, so a successful import does not change the sequence
    // of requests that a test compares.
    void reportFile(const std::string& text) override { files.push_back(text); }
    void worldImported(const std::string& path) override { imported = path; }

    bool worldDialog(Setup&) override { return note("world"); }
    bool populationDialog(Setup&) override { return note("population"); }
    bool parameterDialog(Setup&) override { return note("parameter"); }
    bool selectFileDialog(Setup& setup) override {
        setup.setFileName(selectedFile);
        return note("select");
    }
    // World files and route files are chosen alike: both log "select" and both take selectedFile,
    // so a test sets one field whichever command it dispatches.
    bool selectWorldFile(Setup& setup) override { return selectFileDialog(setup); }

    std::string selectedFile = "route.txt";
    std::string seedNumber = "65537"; // the answer to the seed number question
    std::string shownSeedNumber;      // what the question showed
    MeasuredRoute shownRoute;         // the tours handed to the route views
    std::vector<std::string> files;   // the lines about files read or written
    std::string imported;             // the world file imported last

private:
    // Returns true so that a dialog can log and answer OK in one statement. Words are joined by
    // single spaces with none in front: "select", then "rebuild", gives "select rebuild".
    bool note(const char* what) {
        log += log.empty() ? what : std::string(" ") + what;
        return true;
    }
};

// A command table over a fresh world in a directory of its own. The rows of
// the command table check its members.
class CommandTableTest : public testing::Test {
public:
    // The recorder is passed twice, once as the workbench and once as the dialogs, so a single log
    // keeps the order between dialogs and window requests.
    CommandTableTest()
        : here(dir.root()), world(services), statistics(display),
          table(setup, world, statistics, random, recorder, recorder) {}

    // Genesis with the defaults (30 cities, ROUTING, one truck), log cleared.
    void makeWorld() {
        ASSERT_EQ(table.dispatchCommand(Command::New), 0);
        ASSERT_NE(world.getPopulations(), 0);
        // Genesis has logged its own dialogs and the rebuild by now; left in, they would stand
        // before the words of the command under test. Messages held by the services are not
        // cleared here, so a test that must not see those of genesis takes them out itself.
        recorder.log.clear();
    }

    // The order of these members matters, as they are built from top to bottom and destroyed in
    // reverse: here needs the root of dir, world needs services, statistics needs display, and
    // table is handed the objects above it, so it comes last.
    test::TempDir dir;
    test::WorkingDirectory here;
    test::RecordingServices services;
    halvane::Setup setup;
    World world;
    NullDisplay display;
    Statistics statistics;
    Random random;
    Recorder recorder;
    CommandTable table;
};

// One row per command number: what it asks for, and what it changes.
struct CommandCase {
    int number;
    const char* why;
    bool withWorld;
    // The whole log is compared, not a part of it: an empty string means that the command must ask
    // nothing of windows or dialogs.
    const char* log;
    // Null when the log says enough. A plain function pointer takes only lambdas without captures,
    // so a check reaches the fixture through t alone.
    void (*check)(CommandTableTest& t);

    // GoogleTest finds this overload by argument lookup and prints the row's reason for a
    // parameter; without it the raw bytes of the struct would be printed.
    friend void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.why; }
};

class EveryCommand : public CommandTableTest, public testing::WithParamInterface<CommandCase> {};

TEST_P(EveryCommand, IsHandled) {
    const CommandCase& c = GetParam();
    if (c.withWorld) {
        makeWorld();
    }
    EXPECT_EQ(table.dispatchCommand(Command{c.number}), 0) << c.why;
    EXPECT_EQ(recorder.log, c.log) << c.why;
    if (c.check != nullptr) {
        c.check(*this);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Commands, EveryCommand,
    testing::Values(
        CommandCase{1, "New without the menu: genesis, then the views", false,
                    "world population parameter rebuild",
                    [](CommandTableTest& t) { EXPECT_EQ(t.world.getPopulations(), 1); }},
        CommandCase{21, "New from the menu: the same as 1", false,
                    "world population parameter rebuild",
                    [](CommandTableTest& t) { EXPECT_EQ(t.world.getCities(), 30); }},
        CommandCase{2, "Import: a file that cannot be opened is named and builds nothing", false,
                    "world population parameter select rebuild",
                    [](CommandTableTest& t) {
                        EXPECT_EQ(t.world.getCities(), 0);
                        EXPECT_EQ(t.services.information(),
                                  "Cannot open 'route.txt': no world was imported\n");
                    }},
        CommandCase{3, "nothing at all", true, "", nullptr},
        CommandCase{4, "destroying the world asks first, then the views go", true, "destroy-views",
                    [](CommandTableTest& t) {
                        EXPECT_EQ(t.services.lastWarning(), "This will destroy your Population");
                        EXPECT_EQ(t.world.getPopulations(), 0);
                    }},
        CommandCase{5, "About", false, "about", nullptr},
        CommandCase{6, "Arrange", false, "arrange", nullptr},
        CommandCase{8, "the convergence chart", false, "convergence", nullptr},
        CommandCase{13, "Start", true, "",
                    [](CommandTableTest& t) { EXPECT_EQ(t.world.running, 1); }},
        CommandCase{14, "Stop", true, "",
                    [](CommandTableTest& t) { EXPECT_EQ(t.world.running, 0); }},
        CommandCase{22, "Disturb mutates every individual of the population", true, "",
                    [](CommandTableTest& t) {
                        EXPECT_NE(t.world.populations[0]->individual(0).kind,
                                  OperatorKind::Survivor);
                    }},
        CommandCase{39, "a route file is chosen; one that cannot be opened shows nothing", true,
                    "select", [](CommandTableTest& t) { EXPECT_EQ(t.services.information(), ""); }},
        CommandCase{41, "Seed toggles RNDSEED in the Setup only", false, "marks",
                    [](CommandTableTest& t) {
                        EXPECT_TRUE(t.setup.testFlags(flag::RNDSEED));
                        EXPECT_FALSE(t.world.testFlags(flag::RNDSEED));
                    }},
        CommandCase{42, "the best plan's report", true, "",
                    [](CommandTableTest& t) {
                        // Searching backwards from position 0 can match only at the very start, so
                        // this is a test for a prefix. The rest of the report depends on the
                        // random world and is not compared.
                        EXPECT_EQ(t.services.information().rfind("Truck: 1 Length: ", 0), 0u);
                    }},
        CommandCase{43, "LOGBOOK toggles in the Setup", false, "marks",
                    [](CommandTableTest& t) { EXPECT_TRUE(t.setup.testFlags(flag::LOGBOOK)); }},
        CommandCase{45, "the best plan goes to best.txt", true, "",
                    [](CommandTableTest& t) {
                        EXPECT_EQ(t.dir.read("best.txt").rfind("Fitness: ", 0), 0u);
                    }},
        CommandCase{46, "the best plan's routes go to best.tour", true, "",
                    [](CommandTableTest& t) {
                        EXPECT_EQ(t.dir.read("best.tour").rfind("NAME : best.tour\n", 0), 0u);
                        EXPECT_EQ(t.services.information(), "");
                    }},
        CommandCase{97, "the packing inspection of the best plan", true, "inspect", nullptr},
        CommandCase{98, "Parameter", true, "parameter", nullptr},
        CommandCase{99, "Load Setup without a file says so", false, "",
                    [](CommandTableTest& t) {
                        EXPECT_EQ(t.services.information(), "No 'setup.hvn' File !\n\n");
                    }},
        CommandCase{100, "Save Setup", false, "",
                    [](CommandTableTest& t) {
                        EXPECT_EQ(t.dir.read("setup.hvn").rfind("Cities: 30\n", 0), 0u);
                    }}),
    [](const testing::TestParamInfo<CommandCase>& info) {
        // GoogleTest requires these names to be unique and free of blanks and punctuation, so the
        // number is used instead of the reason: the row for 41 runs as Command41. A second row
        // with the same number would clash.
        return "Command" + std::to_string(info.param.number);
    });

TEST_F(CommandTableTest, NumbersOutsideTheTableAreReturned) {
    for (int number : {0, 7, 12, 40, 44, 96, 101, -1}) {
        // A number that is not handled comes back unchanged, 7 as 7, while a handled command gives
        // 0. For the number 0 the two look the same, and only the empty log below tells them
        // apart.
        EXPECT_EQ(table.dispatchCommand(Command{number}), number);
    }
    EXPECT_EQ(recorder.log, "");
}

TEST_F(CommandTableTest, RouteFileOfTheWorldInOrderIsMeasured) {
    makeWorld();
    std::string route;
    for (int i = 1; i <= world.getCities(); ++i) {
        route += std::to_string(i) + "\n";
    }
    dir.write("route.txt", route);
    table.dispatchCommand(Command::RouteFile);
    EXPECT_EQ(services.takeInformation().rfind("Route Length: ", 0), 0u);
    // The route views get the measured route: every city in the file's order.
    EXPECT_EQ(recorder.log, "select route-file");
    ASSERT_EQ(recorder.shownRoute.tours.size(), 1u);
    EXPECT_EQ(recorder.shownRoute.tours[0].size(), static_cast<std::size_t>(world.getCities()));
    // The file counts cities from 1 and the tour from 0: the second line of the file says 2, and
    // the second entry of the tour is city 1.
    EXPECT_EQ(recorder.shownRoute.tours[0][1], 1);
    ASSERT_EQ(recorder.shownRoute.lengths.size(), 1u);
}

TEST_F(CommandTableTest, SeedTwiceLeavesTheFlagAsItWas) {
    table.dispatchCommand(Command::Seed);
    table.dispatchCommand(Command::Seed);
    EXPECT_FALSE(setup.testFlags(flag::RNDSEED));
    EXPECT_EQ(recorder.log, "marks marks");
}

// A seed number is RNDSEED with the clock at that number: genesis makes what
// it makes from that reading. An empty answer gives the clock back.
TEST_F(CommandTableTest, SeedNumberStandsForTheClockReading) {
    table.dispatchCommand(Command::SeedNumber);
    EXPECT_EQ(recorder.log, "seed-number marks");
    EXPECT_EQ(recorder.shownSeedNumber, "");
    EXPECT_TRUE(setup.testFlags(flag::RNDSEED));
    // Genesis has to run after the seed number is set and before the second world is built, since
    // both worlds read the same Setup, RNDSEED included.
    makeWorld();

    test::RecordingServices otherServices;
    World other(otherServices);
    Statistics otherStatistics(display);
    Random otherRandom;
    AcceptingDialogs accept;
    // The clock is replaced by a function that returns the recorder's answer, 65537, as its
    // reading. If the seed number truly stands for a reading, this world must equal the one made
    // by the command.
    ASSERT_EQ(genesis(GenesisMode::New, other, setup, otherStatistics, otherRandom, accept,
                      [] { return std::time_t{65537}; }),
              GenesisResult::Created);
    EXPECT_EQ(other.populations[0]->best, world.populations[0]->best);
    // Drawing one number from each generator compares their states after genesis: an extra or
    // missing draw in either run would very likely show here, even if the best plans agree.
    EXPECT_EQ(otherRandom.rand(), random.rand()) << "both generators where the reading put them";
    EXPECT_EQ(otherRandom.uniform(), random.uniform());

    recorder.seedNumber = "";
    table.dispatchCommand(Command::SeedNumber);
    // The question shows what was set before its answer takes effect, so the empty answer still
    // sees 65537. Its own effect shows only at the next question, which is why a third one is
    // asked.
    EXPECT_EQ(recorder.shownSeedNumber, "65537");
    // The third answer is outside the accepted range and must bring the message that names the
    // range, 0 to 4294967295, the largest unsigned 32-bit number.
    recorder.seedNumber = "-4";
    table.dispatchCommand(Command::SeedNumber);
    EXPECT_EQ(recorder.shownSeedNumber, "") << "the clock again";
    EXPECT_NE(services.takeInformation().find("integer from 0 to 4294967295"), std::string::npos);
}

TEST_F(CommandTableTest, StartWithoutAPopulationChangesNothing) {
    table.dispatchCommand(Command::Start);
    EXPECT_EQ(world.running, 0);
}

TEST_F(CommandTableTest, PlanCommandsWithoutAPopulationDoNothing) {
    for (const Command command : {Command::ReportBest, Command::WriteBest, Command::WriteTour,
                                  Command::View, Command::Disturb}) {
        // Still 0, as the command is known and counts as handled even though there is no plan to
        // work on.
        EXPECT_EQ(table.dispatchCommand(command), 0) << commandNumber(command);
    }
    EXPECT_EQ(recorder.log, "");
    EXPECT_EQ(services.information(), "");
    EXPECT_FALSE(std::filesystem::exists(dir.path("best.txt")));
    EXPECT_FALSE(std::filesystem::exists(dir.path("best.tour")));
}

TEST_F(CommandTableTest, ATourOfAPlanWithoutRoutesIsRefusedWithAMessage) {
    // Sets the whole flag word and not just one more flag, so ROUTING is cleared as well and the
    // plan has packs but no routes.
    setup.setFlagWord(flag::PACKING);
    makeWorld();
    // Drops whatever genesis had to say, because the message is compared as a whole below.
    services.takeInformation();
    EXPECT_EQ(table.dispatchCommand(Command::WriteTour), 0);
    EXPECT_EQ(services.information(), "The plan has no routes to write: ROUTING is clear\n");
    EXPECT_FALSE(std::filesystem::exists(dir.path("best.tour")));
}

// The workbench's files are saved safely: a link to a file elsewhere stays a
// link, and the replaced file keeps its permission bits.
TEST_F(CommandTableTest, SavesReplaceTheFilesTheirLinksName) {
    makeWorld();
    std::filesystem::create_directory(dir.path("kept"));
    const char* const names[] = {"best.txt", "best.tour", "setup.hvn"};
    for (const std::string name : names) {
        dir.write("kept/" + name, "old");
        std::filesystem::permissions(dir.path("kept/" + name), std::filesystem::perms(0640));
        // A relative link target is resolved from the folder the link lies in, here the root of
        // dir, so "kept/best.txt" leads to the file just written.
        std::filesystem::create_symlink("kept/" + name, dir.path(name));
    }
    for (const Command command : {Command::WriteBest, Command::WriteTour, Command::SaveSetup}) {
        EXPECT_EQ(table.dispatchCommand(command), 0) << commandNumber(command);
    }
    EXPECT_EQ(services.information(), "");
    for (const std::string name : names) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(std::filesystem::is_symlink(dir.path(name)));
        // The old content is three bytes long, so anything longer shows that the new text arrived
        // in the file behind the link and did not replace the link.
        EXPECT_GT(dir.read("kept/" + name).size(), 3u);
        // Unlike is_symlink above, status follows the link, so these are the permission bits of
        // the file in the kept folder.
        EXPECT_EQ(std::filesystem::status(dir.path(name)).permissions(),
                  std::filesystem::perms(0640));
    }
    // The exact list also shows that no temporary file is left beside the replaced ones.
    EXPECT_EQ(dir.names("kept"), (std::vector<std::string>{"best.tour", "best.txt", "setup.hvn"}));
}

TEST_F(CommandTableTest, ACancelledGenesisKeepsTheViews) {
    makeWorld();
    services.answerWarnings(false);
    table.dispatchCommand(Command::New);
    // The three dialogs come first and the warning after them. Once it is refused there is no
    // "rebuild", and the population from makeWorld is still there.
    EXPECT_EQ(recorder.log, "world population parameter");
    EXPECT_EQ(world.getPopulations(), 1);
}

TEST_F(CommandTableTest, AFailedImportStillRebuildsTheViewsOfTheEmptiedWorld) {
    makeWorld();
    dir.write("route.txt", "not a world\n");
    table.dispatchCommand(Command::Import);
    EXPECT_EQ(recorder.log, "world population parameter select rebuild");
    // The 30 cities are gone although nothing was read in their place: the old world is given up
    // even when the file turns out to be no world. Without the rebuild the views would go on
    // showing it.
    EXPECT_EQ(world.getCities(), 0);
}

TEST_F(CommandTableTest, AnImportWithBothHalvesClearKeepsTheWorldAndItsViews) {
    makeWorld();
    services.takeInformation();
    dir.write("route.txt", "5\n0 0\n1 1\n2 2\n3 3\n4 4\n");
    // PACKING is clear by default, so clearing ROUTING leaves neither half set.
    setup.clearFlags(flag::ROUTING);
    table.dispatchCommand(Command::Import);
    // The log stops before "select": the flags are checked after the three dialogs but before a
    // file is chosen or the old world is touched.
    EXPECT_EQ(recorder.log, "world population parameter");
    EXPECT_EQ(services.information(),
              "ROUTING and PACKING are both clear, so there is nothing to import\n");
    EXPECT_EQ(world.getPopulations(), 1);
    EXPECT_EQ(world.getCities(), 30);
}

// An import hands the windows the file's full path, and a file given runs the
// dialogs only when asked to.
TEST_F(CommandTableTest, AnImportNamesItsFile) {
    const std::string berlin52 = std::string(HALVANE_TSPLIB_DIR) + "/berlin52.tsp";
    recorder.selectedFile = berlin52;
    table.dispatchCommand(Command::Import);
    EXPECT_EQ(recorder.log, "world population parameter select rebuild");
    EXPECT_EQ(recorder.imported, berlin52);
    EXPECT_EQ(recorder.files,
              (std::vector<std::string>{"berlin52.tsp imported from " + berlin52 + ": 52 cities"}));

    recorder.log.clear();
    table.importFile("missing.tsp", false);
    // The log was cleared just above, and the failed import adds a single word. It is not cleared
    // again, so the log compared after the next import starts with this same "rebuild".
    EXPECT_EQ(recorder.log, "rebuild") << "no dialogs; the emptied world's views";
    EXPECT_EQ(recorder.imported, berlin52) << "nothing imported";
    table.importFile(berlin52, true);
    // Asking for the dialogs adds the three of genesis but no "select", because the file is
    // already given.
    EXPECT_EQ(recorder.log, "rebuild world population parameter rebuild");
    // One line for each import that succeeded; the missing file added none.
    EXPECT_EQ(recorder.files.size(), 2u);
}

// A plan file given to Import while a world is open is kept, not imported:
// the next genesis starts from it, and only that one.
TEST_F(CommandTableTest, APlanGivenToImportStartsTheNextGenesis) {
    const std::string ulysses16 = std::string(HALVANE_TSPLIB_DIR) + "/ulysses16.tsp";
    const std::string tour = std::string(HALVANE_TSPLIB_DIR) + "/ulysses16.opt.tour";
    // Looks the population up anew at each call, since every genesis in this test puts another one
    // in its place.
    const auto best = [this] { return world.populations[0]->individual(0).getFitness(); };
    table.importFile(ulysses16, false);
    // If the random start already had fitness 6859, finding that value later would not show that
    // the plan was used.
    ASSERT_NE(best(), 6859) << "a random plan at the optimum";
    recorder.log.clear();
    recorder.files.clear();

    table.importFile(tour, false);
    EXPECT_EQ(recorder.log, "") << "no genesis";
    EXPECT_EQ(recorder.files, (std::vector<std::string>{"ulysses16.opt.tour read from " + tour +
                                                        ": the next genesis starts from this "
                                                        "plan"}));
    table.importFile(ulysses16, false);
    EXPECT_EQ(best(), 6859) << "ulysses16's optimum";
    EXPECT_EQ(recorder.files.back(),
              "ulysses16.opt.tour started the population from " + tour + ": fitness 6859");
    // The plan was used up by the genesis before, so this one starts from random plans again.
    table.importFile(ulysses16, false);
    EXPECT_NE(best(), 6859);

    // One that does not fit is said, and the population starts without it.
    table.importFile(tour, false);
    services.takeInformation();
    // The default world has 30 cities and the waiting plan has 16, so genesis must go on without
    // it and still create a population, which makeWorld asserts.
    makeWorld();
    EXPECT_EQ(services.takeInformation(), tour +
                                              ", line 4: the tour is for DIMENSION 16, the world "
                                              "has 30 cities; the population starts without it\n");
}

// The close rule asks about what exists, and a refusal changes nothing.
struct CloseCase {
    const char* why;
    bool population;
    int16_t cities;
    bool answer;
    // Empty when no question may be asked.
    const char* question;
    bool closes;

    friend void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.why; }
};

class CloseRule : public CommandTableTest, public testing::WithParamInterface<CloseCase> {};

TEST_P(CloseRule, AsksBeforeDestroying) {
    const CloseCase& c = GetParam();
    if (c.population) {
        makeWorld();
    }
    // Set after genesis, so that a row can have cities without a population. In the first two rows
    // both exist, and the question must name the population, not the world.
    world.setCitiesInUse(c.cities);
    services.answerWarnings(c.answer);
    EXPECT_EQ(table.confirmClose(), c.closes) << c.why;
    EXPECT_EQ(services.lastWarning(), c.question) << c.why;
    // Views are destroyed whenever the window closes, also for an empty world where nothing was
    // asked; a refusal must leave them alone.
    EXPECT_EQ(recorder.log, c.closes ? "destroy-views" : "") << c.why;
    // A population is left only where there was one and the close was refused: 1 in the second
    // row, 0 in the others.
    EXPECT_EQ(world.getPopulations(), c.population && !c.closes ? 1 : 0) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Questions, CloseRule,
    testing::Values(CloseCase{"a population is named", true, 30, true,
                              "This will destroy your Population", true},
                    CloseCase{"Cancel keeps the window, the world and the population", true, 30,
                              false, "This will destroy your Population", false},
                    CloseCase{"cities without a population name the world", false, 30, true,
                              "This will destroy your World", true},
                    CloseCase{"an empty world closes without a question", false, 0, false, "",
                              true}));

// The figures of population 0 after each of `n` generations of the world.
std::vector<std::string> generations(CommandTableTest& t, int n) {
    // Runs the world on from where it stands, drawing from the fixture's generator. Two calls
    // therefore give equal figures only if both the world and the random state were the same at
    // their start.
    std::vector<std::string> figures;
    t.world.start();
    for (int i = 0; i < n; ++i) {
        runGeneration(t.world, t.random, t.statistics);
        figures.push_back(Figures(*t.world.populations[0]).csvFields());
    }
    t.world.stop();
    return figures;
}

// Save Run, then Open Run: the run goes on as the saved one went on. A file
// that is no whole checkpoint leaves the world as it was, and says why.
TEST_F(CommandTableTest, AnOpenedRunGoesOnAsTheSavedRunWent) {
    setup.setCities(40);
    setup.setFlags(flag::TWOOPT);
    makeWorld();
    generations(*this, 3);
    ASSERT_TRUE(table.saveRun("run.ck"));
    // These four generations after the save are the reference. They also move the world and the
    // generator past the saved point, so opening the run has real work to undo.
    const std::vector<std::string> wentOn = generations(*this, 4);
    const std::string best = bestPlanText(world.populations[0]->individual(0));

    table.openRun("run.ck");
    EXPECT_EQ(recorder.log, "marks rebuild");
    // The count stands at 1 after genesis, so three generations make 4 at the save. The reference
    // run had reached 8, and opening the file brings it back to 4.
    EXPECT_EQ(world.populations[0]->generation, 4);
    EXPECT_EQ(world.running, 0);
    // Equal figures need the generator restored along with the population, since each generation
    // draws from it.
    EXPECT_EQ(generations(*this, 4), wentOn);
    EXPECT_EQ(bestPlanText(world.populations[0]->individual(0)), best);

    const std::string saved = dir.read("run.ck");
    // One byte short is the smallest cut, and it must already be noticed.
    dir.write("cut.ck", saved.substr(0, saved.size() - 1));
    services.takeInformation();
    table.openRun("cut.ck");
    EXPECT_NE(services.takeInformation().find("'cut.ck' is truncated or damaged"),
              std::string::npos);
    // 4 at the opening plus four more generations. Had the cut file been taken even in part, the
    // count could have dropped back to the saved 4.
    EXPECT_EQ(world.populations[0]->generation, 8);
}

} // namespace
} // namespace halvane
