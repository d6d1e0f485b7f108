// The workbench against the engine alone: the default scenario run for a few
// seconds in the offscreen workbench with every view and the chart shown, and
// the same world run by the engine without windows.

#include "engine/headless_run.h"
#include "engine/population.h"
#include "engine/run_limits.h"
#include "params/setup.h"
#include "shell/application.h"
#include "shell/commands.h"
#include "shell/main_window.h"
#include "world/world.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace halvane {
namespace {

constexpr qint64 runMilliseconds = 3000;

// Each benchmark leaves its rate here for main to compare; a rate stays 0 when its benchmark is
// filtered out or fails.
double workbenchRate = 0.0;
double engineRate = 0.0;

// Generations per second between the first and the last generation counted.
double rate(int32_t generations, qint64 milliseconds) {
    // The 1000.0 turns milliseconds into seconds and keeps the division in floating point: 600
    // generations in 3000 ms give 200.
    return 1000.0 * generations / static_cast<double>(milliseconds);
}

void BM_WorkbenchDefaults(benchmark::State& state) {
    for (auto _ : state) {
        Application app;
        AcceptingDialogs dialogs;
        if (genesis(GenesisMode::New, app.world(), app.setup(), app.statistics(), app.random(),
                    dialogs) != GenesisResult::Created) {
            state.SkipWithError("genesis failed");
            return;
        }
        MainWindow& window = app.mainWindow();
        window.rebuildViews();
        window.show();
        window.runCommand(Command::Arrange);
        window.runCommand(Command::Convergence);
        // Handles the events pending from showing and arranging the windows, so that this work
        // falls before the clock starts.
        QCoreApplication::processEvents();
        window.runCommand(Command::Start);
        // Counted from after Start, so generations made earlier do not raise the rate.
        const int32_t first = app.world().populations[0]->generation;
        QElapsedTimer clock;
        clock.start();
        // The run shares this thread with the event loop, so events must be pumped for the windows
        // to keep up. The loop ends early if the world stops running.
        while (clock.elapsed() < runMilliseconds && app.world().running != 0) {
            QCoreApplication::processEvents();
        }
        // Read again after the loop, because the last round of events can pass the limit; the rate
        // divides by the time really spent.
        const qint64 elapsed = clock.elapsed();
        workbenchRate = rate(app.world().populations[0]->generation - first, elapsed);
        window.runCommand(Command::Stop);
    }
    state.counters["gen/s"] = workbenchRate;
}

void BM_EngineDefaults(benchmark::State& state) {
    for (auto _ : state) {
        Setup setup;
        HeadlessRun run(0);
        if (!run.genesis(setup).created()) {
            state.SkipWithError("genesis failed");
            return;
        }
        const int32_t first = run.figures().generation;
        QElapsedTimer clock;
        clock.start();
        // Time is the sole limit set: 3000 / 1000.0 gives 3.0 seconds, the same span as the
        // workbench gets.
        run.runGenerations(RunLimits{std::nullopt, std::nullopt, runMilliseconds / 1000.0});
        engineRate = rate(run.figures().generation - first, clock.elapsed());
    }
    state.counters["gen/s"] = engineRate;
}

// One iteration is enough, since its length is fixed by the clock and not by the amount of work.
BENCHMARK(BM_WorkbenchDefaults)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_EngineDefaults)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

} // namespace
} // namespace halvane

int main(int argc, char** argv) {
    // A platform already set in the environment is kept, so the run can also be watched on a real
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication qt(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Stays 0 when the engine has no rate, which avoids a division by zero.
    const double ratio =
        halvane::engineRate > 0.0 ? halvane::workbenchRate / halvane::engineRate : 0.0;
    std::printf("workbench %.0f gen/s, engine %.0f gen/s, ratio %.2f\n", halvane::workbenchRate,
                halvane::engineRate, ratio);
    return 0;
}
