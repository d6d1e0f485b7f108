#pragma once

#include "engine/genesis.h"
#include "engine/headless_run.h"
#include "params/setup.h"
#include "params/setup_file.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <optional>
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
    const std::optional<std::string> importFile =
        import.empty() ? std::nullopt : std::optional<std::string>(import);
    if (!run.genesis(setup, importFile).created()) {
        state.SkipWithError("genesis failed");
        return false;
    }
    return true;
}

// The text of a setup file; empty, with the benchmark skipped, when it cannot be read.
inline std::string readPreset(benchmark::State& state, const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::string text(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>{});
    if (text.empty()) {
        state.SkipWithError("preset not read");
    }
    return text;
}

} // namespace halvane
