#pragma once

#include "engine/move_table.h"
#include "engine/operator_table.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace halvane {

class BinaryReader;
class BinaryWriter;
class HeuristicPacks;
class Population;

// What an operator or an improvement move did since genesis.
struct UseCounts {
    int64_t applications = 0;      // children made, or members it ran on
    int64_t childImprovements = 0; // of those, the ones whose fitness it lowered
    int64_t bestImprovements = 0;  // of those, the ones it took below the previous best
    int64_t nanoseconds = 0;       // time spent in it

    void add(const UseCounts& other);
    bool operator==(const UseCounts&) const = default;
};

// One reported line: a crossover, a mutation or an improvement move.
struct UseRow {
    std::string_view name;
    std::string_view kind; // "crossover", "mutation" or "move"
    UseCounts counts;
};

// The counts of every crossover, mutation and improvement move. They are
// taken only while `collecting` is set, so that a run nobody reads them for
// pays nothing; taking them draws no random numbers and changes no member.
// Every count is summed on the calling thread in a fixed order, so they are
// the same for every thread count; only the times vary.
class OperatorStats {
public:
    using Clock = std::chrono::steady_clock;

    // Clears the counts; `collecting` stays as it is.
    void reset();

    UseCounts& of(OperatorKind kind) { return operators_[static_cast<std::size_t>(kind)]; }
    UseCounts& ofMove(std::size_t row) { return moves_[row]; }
    const UseCounts& of(OperatorKind kind) const {
        return operators_[static_cast<std::size_t>(kind)];
    }

    // The crossovers and mutations in the operator table's order, then the
    // moves in the move table's. A move that is also an operator row (the
    // heuristic packing) reports both its counts in one line.
    std::vector<UseRow> rows() const;

    // The counts and `collecting`, for a checkpoint.
    void save(BinaryWriter& out) const;
    void load(BinaryReader& in);

    bool collecting = false;

private:
    std::array<UseCounts, operatorKindCount> operators_{};
    std::array<UseCounts, moveTable.size()> moves_{};
};

inline int64_t nanosecondsSince(OperatorStats::Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(OperatorStats::Clock::now() - start)
        .count();
}

// What the members of a population's offspring were before the step's
// evaluation: the kind of the operator that last made or changed each, and the
// fitness it had then, which for a child is its parent's. After the
// evaluation, each member an operator stamped that came out with a lower
// fitness counts as that operator's improvement.
class OffspringRecord {
public:
    static constexpr int capacity = 256; // Population::capacity

    // `packs` lists the members the evaluation packs first, new ones still to
    // be copied from their parents.
    void take(const Population& a, const HeuristicPacks* packs);
    // `previousBest` is the population's best fitness before the step.
    void count(const Population& a, int32_t previousBest, OperatorStats& stats) const;

private:
    std::array<OperatorKind, capacity> kinds_{};
    std::array<int32_t, capacity> fitness_{};
    int count_ = 0;
};

} // namespace halvane
