#include "engine/population.h"

#include "base/binary_stream.h"
#include "base/random.h"
#include "engine/diverse_survivors.h"
#include "engine/heuristic_packs.h"
#include "engine/statistics.h"
#include "plan/evaluation.h"
#include "routing/mutations.h"
#include "services/services.h"
#include "world/world.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace halvane {

namespace {

void destroyPopulation(Population* population) {
    delete population;
}

} // namespace

OwnedPopulation makePopulation(const World& world) {
    return OwnedPopulation(new Population(world), PopulationDeleter{&destroyPopulation});
}

Population::Population(const World& world)
    : maxIndividuals(world.getMaxIndividuals()), world_(&world), alternative_(this) {
    individuals_.reserve(capacity);
    for (int i = 0; i < capacity; ++i) {
        individuals_.emplace_back(world);
    }
}

bool Population::fillAlternative(Random& random) {
    Services& services = world_->services();
    services.beginBusy();
    Population& a = *alternative_;
    a.count = 0;
    while (a.count < maxIndividuals) {
        services.stepBusy(); // one busy tick per individual created
        if (!a.individual(a.count).createValid(random)) {
            services.endBusy();
            return false;
        }
        ++a.count;
    }
    services.endBusy();
    temperature = world_->getStartTemperature();
    settled = 0;
    return true;
}

bool Population::appendToAlternative(const Individual& individual) {
    Population& a = *alternative_;
    if (a.count >= capacity) {
        return false;
    }
    a.individual(a.count).assign(individual);
    ++a.count;
    return true;
}

bool Population::alternativeIsFull() const {
    return alternative_->count >= capacity;
}

int32_t Population::step(Random& random, Statistics& statistics, const Workers& workers,
                         HeuristicPacks* packs) {
    Services& services = world_->services();
    services.beginBusy();
    Population& a = *alternative_;
    std::optional<OffspringRecord> offspring;
    if (statistics.operators.collecting) {
        offspring.emplace().take(a, packs);
    }
    a.evaluateAll(workers, packs);
    if (offspring) {
        offspring->count(a, best, statistics.operators);
    }
    a.sortBestFirst();
    dupes = 0;
    if (world_->testFlags(flag::DUPES | flag::SIMILAR)) {
        dupes = a.removeDuplicates(workers, replaces());
    }
    if (world_->getDiversity() != 0 && world_->testFlags(flag::ROUTING) && !replaces()) {
        chooseDiverseSurvivors(*this, world_->getDiversity());
    }
    if (replaces()) {
        replaceParents(random);
    }
    takeFigures(statistics);
    settled = std::min(settled, count);
    ++generation;
    services.endBusy();
    return best;
}

void Population::disturb(int16_t n, Random& random) {
    temperature = world_->getStartTemperature();
    settled = 0;
    for (int i = 0; i < count; ++i) {
        for (int k = 0; k < n; ++k) {
            inversionMutation(individual(i), random);
            translocationMutation(individual(i), random);
        }
    }
}

// Evaluations draw nothing and touch only their own individual. A packing
// evaluation takes microseconds to milliseconds, and so does a fleet's; a
// few routes alone are measured in less time than handing them to another
// thread takes.
void Population::evaluateAll(const Workers& workers, HeuristicPacks* packs) {
    // One busy tick per member, ticked here because the evaluations may run on the workers.
    for (int i = 0; i < count; ++i) {
        world_->services().stepBusy();
    }
    if (world_->testFlags(flag::PACKING) && packs != nullptr) {
        packs->packAndEvaluate(*this, world_->tourCount, workers);
    } else if (world_->testFlags(flag::PACKING) || world_->fleetWorld()) {
        // The last first: the offspring, whose packings changed, before the
        // survivors, whose packings repeat.
        workers.forEach(count, [this](int k) { individual(count - 1 - k).evaluate(); });
    } else {
        for (int i = 0; i < count; ++i) {
            individual(i).evaluate();
        }
    }
}

// Straight insertion on a permutation of indices: individuals that rank
// equal keep their order, which keeps runs reproducible. The individuals then
// trade places cycle by cycle, whole, so that nothing is copied.
void Population::sortBestFirst() {
    const int n = count;
    for (int k = 0; k < n; ++k) {
        order_[static_cast<std::size_t>(k)] = static_cast<int16_t>(k);
    }
    auto at = [this](int k) -> int16_t& { return order_[static_cast<std::size_t>(k)]; };
    for (int i = 1; i < n; ++i) {
        const int16_t x = at(i);
        int j = i;
        while (j > 0 && rankBefore(individual(x), individual(at(j - 1)))) {
            at(j) = at(j - 1);
            --j;
        }
        at(j) = x;
    }
    for (int start = 0; start < n; ++start) {
        if (at(start) == start) {
            continue;
        }
        // The individual that started in `start` travels along the cycle.
        int k = start;
        while (at(k) != start) {
            const int source = at(k);
            std::swap(individual(k), individual(source));
            at(k) = static_cast<int16_t>(k);
            k = source;
        }
        at(k) = static_cast<int16_t>(k);
    }
}

// Of two neighbours that are duplicates the first is dropped and the rest
// move down. Done in one pass: an individual is dropped when it duplicates
// its original successor, so the last one always stays, and every pair can be
// compared beforehand. The replacement under ALTPOP copies slots up to
// maxIndividuals, so there the slots freed at the end get copies of that last
// individual, as one-by-one shifting leaves them; otherwise they are child
// slots, written before they are read. Under PACKING the comparisons and the
// copies, which read their tours, are shared out to the workers.
int16_t Population::removeDuplicates(const Workers& workers, bool fillFreed) {
    const Workers callingThread;
    const Workers& share = world_->testFlags(flag::PACKING) ? workers : callingThread;
    const int16_t niche = world_->getNiche();
    const int n = count;
    std::array<bool, capacity> dropped{};
    share.forEach(n - 1, [&](int k) {
        const Individual& x = individual(k);
        const Individual& y = individual(k + 1);
        dropped[static_cast<std::size_t>(k)] =
            x.sameFigures(y) && (niche == 0 || x.packSimilarity(y) >= niche);
    });
    int kept = 0;
    for (int k = 0; k < n; ++k) {
        if (dropped[static_cast<std::size_t>(k)]) {
            world_->services().stepBusy(); // one busy tick per duplicate dropped
            continue;
        }
        // Slots kept .. k-1 hold dropped individuals, so trading is moving.
        if (kept != k) {
            std::swap(individual(kept), individual(k));
        }
        ++kept;
    }
    if (fillFreed && kept < n) {
        const Individual& last = individual(kept - 1);
        share.forEach(n - kept, [&](int i) { individual(kept + i).assign(last); });
    }
    count = static_cast<int16_t>(kept);
    return static_cast<int16_t>(n - kept);
}

// Generational replacement: the best offspring take the parents' places,
// unless annealing rejects a worse generation. Without offspring there is
// nothing to replace the parents with, so they stay as they are.
void Population::replaceParents(Random& random) {
    Population& a = *alternative_;
    if (a.count == 0) {
        return;
    }
    const bool annealing = world_->testFlags(flag::ANNEALING);
    bool accept = true;
    if (annealing && temperature > 0.0) {
        // The difference is taken in 64 bits: two large costs of opposite
        // sign would wrap in 32.
        const auto delta = static_cast<double>(int64_t{a.individual(0).getFitness()} -
                                               int64_t{individual(0).getFitness()});
        if (delta > 0.0) {
            const auto p = static_cast<int16_t>(std::exp(-delta / temperature) * 32767.0);
            accept = random.chance(p) || generation == 0;
        }
    }
    if (accept) {
        for (int i = 0; i < maxIndividuals; ++i) {
            individual(i).assign(a.individual(i));
        }
        if (annealing) {
            temperature *= world_->getAnnealFactor();
        }
    }
    count = a.count;
    a.count = world_->testFlags(flag::GOLDCAGE) ? 1 : 0;
}

void Population::takeFigures(Statistics& statistics) {
    countBeforeCut = count;
    if (count == 0) {
        // Only a population that was never filled gets here.
        best = mean = poor = 0;
        sexShare = diff = 0.0;
        return;
    }
    statistics.recordBest(individual(0), *world_);
    if (count > maxIndividuals) {
        count = maxIndividuals;
    }
    int64_t fitnessSum = 0;
    int sexSum = 0;
    for (int i = 0; i < count; ++i) {
        Individual& survivor = individual(i);
        statistics.countSurvivor(survivor.takeKind());
        fitnessSum += survivor.getFitness();
        sexSum += survivor.getSex();
    }
    const int32_t first = individual(0).getFitness();
    if (first < best) {
        lastImprovement = generation;
    }
    best = first;
    // The sum is 64-bit: large penalties would wrap 32 bits and show a negative mean.
    mean = static_cast<int32_t>(fitnessSum / count);
    sexShare = static_cast<double>(sexSum) / count;
    poor = individual(count - 1).getFitness();
    diff = best != 0 ? (static_cast<double>(poor) / best - 1.0) * 100.0 : 0.0;
}

void Population::save(BinaryWriter& out) const {
    out.put(maxIndividuals);
    out.put(poor);
    out.put(mean);
    out.put(generation);
    out.put(best);
    out.put(count);
    out.put(countBeforeCut);
    out.put(lastImprovement);
    out.put(dupes);
    out.put(settled);
    out.put(diff);
    out.put(sexShare);
    out.put(temperature);
    packingMemo.save(out);
    for (const Individual& member : individuals_) {
        member.save(out);
    }
}

void Population::load(BinaryReader& in) {
    in.get(maxIndividuals);
    in.get(poor);
    in.get(mean);
    in.get(generation);
    in.get(best);
    in.get(count);
    in.get(countBeforeCut);
    in.get(lastImprovement);
    in.get(dupes);
    in.get(settled);
    in.get(diff);
    in.get(sexShare);
    in.get(temperature);
    if (count < 0 || count > capacity || maxIndividuals < 0 || maxIndividuals > capacity) {
        in.fail();
        return;
    }
    packingMemo.load(in);
    for (Individual& member : individuals_) {
        member.load(in);
    }
}

} // namespace halvane
