#pragma once

#include "engine/genesis.h"
#include "headless_run.h"
#include "params/setup.h"
#include "params/setup_file.h"

#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

namespace halvane {

// Setup keywords and their values, as --set takes them.
using Settings = std::vector<std::pair<std::string, std::string>>;

// Applies the settings to `setup` and makes the run's world by genesis: a
// random one, or an import when `import` is set. False, with the benchmark
// skipped, when a setting is unknown or genesis makes no population.
inline bool createWithSettings(benchmark::State& state, HeadlessRun& run, Setup& setup,
                               const Settings& settings, const std::string& import) {
    for (const auto& [key, value] : settings) {
        if (!setParameter(setup, key, value)) {
            state.SkipWithError("unknown setting");
            return false;
        }
    }
    setup.setFileName(import);
    if (!run.create(setup, import.empty() ? GenesisMode::New : GenesisMode::Import)) {
        state.SkipWithError("genesis failed");
        return false;
    }
    return true;
}

} // namespace halvane
