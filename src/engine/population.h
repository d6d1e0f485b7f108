#pragma once

#include "engine/workers.h"
#include "plan/individual.h"
#include "plan/packing_memo.h"
#include "world/world.h"

#include <array>
#include <cstdint>
#include <vector>

namespace halvane {

class BinaryReader;
class BinaryWriter;
class HeuristicPacks;
class Random;
class Statistics;

// Up to 256 individuals kept sorted best first; at most maxIndividuals
// survive each step. Offspring go to the alternative population, which is
// the population itself unless ALTPOP attached another one.
class Population {
public:
    static constexpr int capacity = 256;

    explicit Population(const World& world);
    Population(const Population&) = delete;
    Population& operator=(const Population&) = delete;

    void attachAlternative(Population& alternative) { alternative_ = &alternative; }
    Population& alternative() { return *alternative_; }

    // Fills the alternative population with maxIndividuals valid individuals.
    // False when no valid individual could be created.
    [[nodiscard]] bool fillAlternative(Random& random);
    bool appendToAlternative(const Individual& individual);
    bool alternativeIsFull() const;
    // The alternative population's next free slot, where a child is made in
    // place; appendChild() takes it in. Only while the population is not full.
    Individual& childSlot() { return alternative_->individual(alternative_->count); }
    void appendChild() { ++alternative_->count; }
    // Evaluation (shared out to the workers), sort, duplicate removal,
    // replacement, statistics and figures. The alternative population's
    // members listed in `packs` are packed first, in the evaluation's loop.
    int32_t step(Random& random, Statistics& statistics, const Workers& workers = Workers{},
                 HeuristicPacks* packs = nullptr);
    void disturb(int16_t n, Random& random);

    // Every slot, members and child slots alike (a rejected generation under
    // ALTPOP takes slots back), the figures and the packing memo, for a
    // checkpoint; the alternative population saves its own.
    void save(BinaryWriter& out) const;
    void load(BinaryReader& in);

    Individual& individual(int i) { return individuals_[static_cast<std::size_t>(i)]; }
    const Individual& individual(int i) const { return individuals_[static_cast<std::size_t>(i)]; }

    int16_t maxIndividuals = 0;
    int32_t poor = 0;
    int32_t mean = 0;
    int32_t generation = 0;
    int32_t best = 0;
    int16_t count = 0;
    // The members after the duplicate removal, before the cut to maxIndividuals.
    int16_t countBeforeCut = 0;
    int32_t lastImprovement = 1;
    int16_t dupes = 0;
    // Under Settled the leading members that the last improvement phase left
    // and no operator has changed since: the next phase leaves them alone.
    int16_t settled = 0;
    double diff = 0.0;
    double sexShare = 0.0;
    double temperature = 0.0;
    // The last packings of the heuristic, which the members' packings of a
    // generation only read, and their slots for the packings they place anew,
    // kept after the parallel loop.
    PackingMemo packingMemo;
    std::vector<PackingMemo::Packing> newPackings;

private:
    bool replaces() const { return alternative_ != this; }
    void evaluateAll(const Workers& workers, HeuristicPacks* packs);
    void sortBestFirst();
    int16_t removeDuplicates(const Workers& workers, bool fillFreed);
    void replaceParents(Random& random);
    void takeFigures(Statistics& statistics);

    const World* world_;
    std::vector<Individual> individuals_;
    Population* alternative_;
    // Scratch of the sort, kept here so that a step allocates nothing.
    std::array<int16_t, capacity> order_{};
};

// A population owned by the world.
OwnedPopulation makePopulation(const World& world);

} // namespace halvane
