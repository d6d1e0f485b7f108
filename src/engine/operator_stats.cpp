/*
 * Tallies how often operators and moves ran and paid off. OffspringRecord::take() notes each
 * offspring's kind and fitness before evaluation; count() then compares by position and adds to
 * OperatorStats, so the offspring must keep their places between the two calls. rows() joins the
 * tallies with both tables for reporting.
 */
#include "engine/operator_stats.h"

#include "base/binary_stream.h"

#include "engine/heuristic_packs.h"
#include "engine/population.h"

namespace halvane {

// A smaller capacity here would let take() write past the record's arrays.
static_assert(OffspringRecord::capacity == Population::capacity);

void UseCounts::add(const UseCounts& other) {
    applications += other.applications;
    childImprovements += other.childImprovements;
    bestImprovements += other.bestImprovements;
    nanoseconds += other.nanoseconds;
}

void OperatorStats::reset() {
    operators_.fill({});
    moves_.fill({});
}

std::vector<UseRow> OperatorStats::rows() const {
    std::vector<UseRow> rows;
    for (const OperatorRow& row : operatorTable) {
        if ((row.use == OperatorUse::Crossover || row.use == OperatorUse::Mutation) &&
            !(row.listedWhenApplied && of(row.kind).applications == 0)) {
            rows.push_back({row.name, row.use == OperatorUse::Crossover ? "crossover" : "mutation",
                            of(row.kind)});
        }
    }
    for (std::size_t m = 0; m < moveTable.size(); ++m) {
        UseRow line{moveTable[m].name, "move", moves_[m]};
        // HeuristicPack is in both tables: its applications are counted in the operator slot, its
        // time in the move slot.
        for (const OperatorRow& row : operatorTable) {
            if (row.use == OperatorUse::Improvement && row.name == line.name) {
                line.counts.add(of(row.kind));
            }
        }
        rows.push_back(line);
    }
    return rows;
}

void OffspringRecord::take(const Population& a, const HeuristicPacks* packs) {
    count_ = a.count;
    for (int i = 0; i < count_; ++i) {
        const Individual& member = a.individual(i);
        kinds_[static_cast<std::size_t>(i)] = member.kind;
        fitness_[static_cast<std::size_t>(i)] = member.fitness;
    }
    if (packs == nullptr) {
        return;
    }
    // A listed new member is not yet copied from its parent, so the parent's fitness replaces what
    // its slot held; one without a parent keeps its own.
    packs->forEachListed([this](int member, const Individual* parent) {
        const auto k = static_cast<std::size_t>(member);
        kinds_[k] = OperatorKind::HeuristicPack;
        if (parent != nullptr) {
            fitness_[k] = parent->fitness;
        }
    });
}

void OffspringRecord::count(const Population& a, int32_t previousBest, OperatorStats& stats) const {
    for (int i = 0; i < count_; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (operatorRow(kinds_[k]).use == OperatorUse::Record) {
            continue;
        }
        const int32_t fitness = a.individual(i).fitness;
        UseCounts& counts = stats.of(kinds_[k]);
        // Ties count for nothing: with a previous best of 850, going from 900 to 840 raises both
        // counts, to 870 only this one.
        counts.childImprovements += fitness < fitness_[k] ? 1 : 0;
        counts.bestImprovements += fitness < previousBest ? 1 : 0;
    }
}

void OperatorStats::save(BinaryWriter& out) const {
    out.put(collecting);
    out.put(operators_);
    out.put(moves_);
}

// Reads in the order save() wrote.
void OperatorStats::load(BinaryReader& in) {
    in.get(collecting);
    in.get(operators_);
    in.get(moves_);
}

} // namespace halvane
