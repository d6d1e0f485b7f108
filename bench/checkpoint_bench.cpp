#include "bench_settings.h"
#include "engine/checkpoint.h"
#include "engine/headless_run.h"
#include "engine/run_limits.h"
#include "params/setup_file.h"
#include "services/replacing_file.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace halvane {
namespace {

// The largest worlds with 128 members, two generations on so that the
// packing memo and the members' records are full, as halvane-batch writes
// its checkpoint after a generation: the whole state made, compressed and
// written through the replacing file, synced to the disk.
std::unique_ptr<HeadlessRun> largeRun(benchmark::State& state, const std::string& preset,
                                      const std::string& import) {
    const std::string text = readPreset(state, preset);
    if (text.empty()) {
        return nullptr;
    }
    Setup setup;
    readSetupText(setup, text);
    auto run = std::make_unique<HeadlessRun>(4);
    if (!createWithSettings(state, *run, setup, {{"MaxIndividuals", "128"}}, import)) {
        return nullptr;
    }
    run->runGenerations(RunLimits{2, std::nullopt, std::nullopt});
    return run;
}

void writeCheckpoint(benchmark::State& state, const std::string& preset,
                     const std::string& import) {
    const std::unique_ptr<HeadlessRun> run = largeRun(state, preset, import);
    if (!run) {
        return;
    }
    const std::string name =
        (std::filesystem::temp_directory_path() / "halvane-checkpoint-bench.ck").string();
    std::size_t size = 0;
    for (auto _ : state) {
        const std::string bytes = checkpointBytes("bench", *run, RunRecord{});
        ReplacingFile file;
        if (!file.open(name) || file.write(bytes.data(), bytes.size()) != bytes.size() ||
            !file.commit()) {
            state.SkipWithError("checkpoint not written");
            break;
        }
        size = bytes.size();
    }
    std::filesystem::remove(name);
    state.counters["bytes"] = static_cast<double>(size);
}

void BM_CheckpointXn1001k43(benchmark::State& state) {
    writeCheckpoint(state, HALVANE_SETUPS_DIR "/cvrp.hvn", HALVANE_CVRPLIB_DIR "/X-n1001-k43.vrp");
}
BENCHMARK(BM_CheckpointXn1001k43)->Unit(benchmark::kMillisecond);

void BM_Checkpoint3lcvrp26(benchmark::State& state) {
    writeCheckpoint(state, HALVANE_SETUPS_DIR "/3lcvrp.hvn", HALVANE_3LCVRP_DIR "/3l_cvrp26.txt");
}
BENCHMARK(BM_Checkpoint3lcvrp26)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace halvane
