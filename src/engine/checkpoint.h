#pragma once

#include "engine/evolution.h"
#include "engine/stall_watch.h"
#include "params/setup.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace halvane {

class Random;
class Statistics;
class World;

// What a run keeps besides its evolution: the setup its options made, the
// seed genesis took, the seconds its limits count, its stall watch, the
// world file it imported (empty for a random world) with that file's CRC-32,
// what genesis told, and the fitness of the plan it started from, if any.
struct RunRecord {
    Setup setup;
    uint32_t seed = 0;
    double seconds = 0.0;
    StallWatch stall;
    std::string worldFile;
    uint32_t worldChecksum = 0;
    std::string genesisText;
    std::optional<int32_t> startFitness;
};

// The file of a run's whole state after a generation: the world, every
// population and alternative population slot by slot, the generators, the
// statistics and the record, compressed, after a header naming the format
// and the build, with a CRC-32 of all that before it ends the file.
inline constexpr uint32_t checkpointFormat = 1;
// Far more than the checkpoint of the largest world takes, and a bound for a
// file that never ends.
inline constexpr std::size_t maxCheckpointBytes = std::size_t{256} << 20;
std::string checkpointBytes(std::string_view build, const World& world, const Random& random,
                            const Statistics& statistics, const RunRecord& record);
inline std::string checkpointBytes(std::string_view build, const Evolution& run,
                                   const RunRecord& record) {
    return checkpointBytes(build, run.world(), run.random(), run.statistics(), record);
}

enum class CheckpointResult { Read, NotCheckpoint, OtherFormat, OtherBuild, Damaged };

// Loads a checkpoint into an empty world (one just made, or destroyed) and
// its generators and statistics. Anything but Read leaves them unusable;
// `writtenBy` receives the build that wrote the file when its header could
// be read.
CheckpointResult readCheckpoint(std::string_view bytes, std::string_view build, World& world,
                                Random& random, Statistics& statistics, RunRecord& record,
                                std::string& writtenBy);
inline CheckpointResult readCheckpoint(std::string_view bytes, std::string_view build,
                                       Evolution& run, RunRecord& record, std::string& writtenBy) {
    return readCheckpoint(bytes, build, run.world(), run.random(), run.statistics(), record,
                          writtenBy);
}
// Why the checkpoint file `name` was not read, in a sentence starting with
// its name.
std::string checkpointRefusal(CheckpointResult result, const std::string& name,
                              const std::string& writtenBy);

} // namespace halvane
