#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace halvane {

// The command line of halvane-batch. Every option is optional; they take
// effect in a fixed order whatever their order on the command line.
struct BatchOptions {
    std::optional<std::string> setupFile;
    std::vector<std::pair<std::string, std::string>> sets; // --set KEY=VALUE, in the order given
    std::optional<std::string> writeSetupFile;
    std::optional<std::string> importFile;
    std::optional<std::string> routeFile;
    std::optional<std::string> startFile; // a plan for the first population
    std::optional<int32_t> generations;
    std::optional<double> seconds;
    std::optional<double> target;         // stop once the best fitness is at most this
    std::optional<double> stall;          // stop once the best has not fallen for these seconds
    std::optional<uint32_t> seed;         // the clock reading RNDSEED seeds from; implies RNDSEED
    std::optional<int32_t> threads;       // absent: one per core
    std::optional<std::string> csvFile;   // "-" is standard output
    std::optional<std::string> traceFile; // the CSV lines plus elapsed time and seed
    std::optional<std::string> bestFile;
    std::optional<std::string> tourFile;          // the best plan's routes as a TSPLIB tour file
    std::optional<std::string> solutionFile;      // the best plan's routes as a CVRPLIB solution
    std::optional<std::string> planFile;          // the best plan's loading plan as JSON
    std::optional<std::string> planCsvFile;       // its load list, one line per loaded pack
    std::optional<std::string> operatorStatsFile; // a line per operator and move
    std::optional<std::string> checkpointFile;    // the run's whole state, for --resume
    std::optional<double> every;                  // seconds between checkpoints
    std::optional<std::string> resumeFile;        // a checkpoint to continue from
    bool report = false;
    // --help (or -h) and --version are taken where they stand: the arguments
    // after them are not read, and nothing runs.
    bool help = false;
    bool version = false;
};

struct ParsedOptions {
    BatchOptions options;
    std::string error; // a one-line usage error naming the option; empty when the line parsed
};

// Parses the arguments after the program name.
ParsedOptions parseBatchOptions(const std::vector<std::string>& args);

// What --help prints: the command line, then every option on a line of its own.
std::string_view batchUsage();

} // namespace halvane
