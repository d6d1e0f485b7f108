/*
 * Runs the same scenario twice, once through the workbench's window and idle loop and once through
 * the batch runner, and expects equal figures for each generation. The workbench side takes its
 * figures from the convergence view's points, the batch side from CSV text cut down to the same
 * four fields. Each case therefore states its scenario twice, as Setup values and as batch
 * arguments, and the two must agree.
 */
#include "modal_answerer.h"
#include "workbench_fixture.h"

#include "batch/batch_run.h"
#include "engine/genesis.h"
#include "shell/commands.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <string>
#include <vector>

namespace halvane {
namespace {

struct RunCase {
    const char* why;
    uint32_t extraFlags; // beside the default ones
    int16_t trucks;
    const char* import; // a TSPLIB file, or none for a random world
    std::vector<std::string> batchArgs;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of RunCase.
void PrintTo(const RunCase& c, std::ostream* os) {
    *os << c.why;
}

class WorkbenchRun : public test::WorkbenchTest, public testing::WithParamInterface<RunCase> {};

// Serves both sides, as the workbench's stop and as the batch runner's argument; different values
// would give lists of different length.
constexpr int generations = 300;

// The batch runner's CSV lines reduced to generation,best,mean,poor.
std::vector<std::string> batchFigures(const RunCase& c) {
    std::vector<std::string> args = c.batchArgs;
    args.insert(args.end(), {"--generations", std::to_string(generations), "--csv", "-"});
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(runBatch(args, out, err, false), exitRun) << err.str();
    std::vector<std::string> figures;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        int commas = 0;
        // Stops at the fourth comma, so "12,500,620,900,7" becomes "12,500,620,900". The counter
        // is captured by reference because the algorithm may copy the predicate.
        const auto end = std::find_if(line.begin(), line.end(),
                                      [&commas](char ch) { return ch == ',' && ++commas == 4; });
        // Four commas mean the line is not empty, so its first character can be read; a line that
        // does not begin with a digit, such as a heading, is skipped.
        if (commas == 4 && std::isdigit(static_cast<unsigned char>(line[0]))) {
            figures.emplace_back(line.begin(), end);
        }
    }
    return figures;
}

// Many generations a turn make the same run as the batch runner, generation by generation.
TEST_P(WorkbenchRun, MakesTheBatchRunnersGenerations) {
    const RunCase& c = GetParam();
    setup().setStopAtGeneration(generations);
    setup().setFlags(c.extraFlags);
    setup().setTrucks(c.trucks);
    AcceptingDialogs dialogs;
    test::ModalAnswerer answerer(test::acceptModal); // an import names its cities
    GenesisMode mode = GenesisMode::New;
    if (c.import != nullptr) {
        setup().setFileName(std::string(HALVANE_TSPLIB_DIR) + "/" + c.import);
        mode = GenesisMode::Import;
    }
    ASSERT_EQ(genesis(mode, world(), setup(), app.statistics(), app.random(), dialogs),
              GenesisResult::Created);
    // Genesis was called directly and not through the window, so the views are rebuilt here for
    // the new world.
    window().rebuildViews();
    window().show();
    window().runCommand(Command::Convergence);
    window().runCommand(Command::Start);
    // The number of turns is only a bound against a run that does not stop; the next check fails
    // if it ends short of the last generation.
    runUntilStopped(100000);
    ASSERT_EQ(generation(), generations);
    std::vector<std::string> figures;
    for (const ConvergencePoint& p : window().convergence().points()) {
        figures.push_back(std::to_string(p.generation) + "," + std::to_string(p.best) + "," +
                          std::to_string(p.mean) + "," + std::to_string(p.poor));
    }
    EXPECT_EQ(figures, batchFigures(c));
}

// A changed flag, truck count or import file must be changed in the batch arguments of the same
// case too.
INSTANTIATE_TEST_SUITE_P(Workbench, WorkbenchRun,
                         testing::Values(RunCase{"the default scenario", 0, 1, nullptr, {}},
                                         RunCase{"both halves, two trucks",
                                                 flag::PACKING,
                                                 2,
                                                 nullptr,
                                                 {"--set", "PACKING=1", "--set", "Trucks=2"}},
                                         RunCase{
                                             "berlin52 with 2-opt",
                                             flag::TWOOPT,
                                             1,
                                             "berlin52.tsp",
                                             {"--set", "TWOOPT=1", "--import",
                                              std::string(HALVANE_TSPLIB_DIR) + "/berlin52.tsp"}}));

} // namespace
} // namespace halvane
