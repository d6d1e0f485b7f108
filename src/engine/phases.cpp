#include "engine/phases.h"

#include "engine/individual.h"
#include "engine/mate_pool.h"
#include "engine/population.h"
#include "engine/random.h"
#include "packing/operators.h"
#include "routing/crossovers.h"
#include "routing/improvement.h"
#include "routing/mutations.h"
#include "services/services.h"
#include "world/world.h"

#include <cstdint>
#include <utility>

namespace halvane {

namespace {

using Mutation = void (*)(Individual&, Random&);
using Crossover = void (*)(Individual&, const Individual&, Random&);

// Makes children in one working individual and appends copies of them to A.
class ChildMaker {
public:
    ChildMaker(const World& world, Population& p, MatePool& pool, Random& random)
        : world_(world), a_(p.alternative()), pool_(pool), random_(random), w_(world) {}

    // Up to `rate` children, each a copy of a picked parent changed by
    // `change`; stops as soon as A is full.
    template <typename Change> void loop(int rate, Change change) {
        for (int i = 0; i < rate && !a_.isFull() && pool_.canPick(); ++i) {
            world_.services().stepBusy();
            w_.assign(pool_.pickParent());
            change(w_);
            a_.append(w_);
        }
    }

    void mutate(int rate, Mutation mutation) {
        loop(rate, [this, mutation](Individual& w) { mutation(w, random_); });
    }

    // The mate is drawn after the copy of the first parent.
    void cross(int rate, Crossover crossover) {
        loop(rate, [this, crossover](Individual& w) { crossover(w, pool_.pickMate(), random_); });
    }

private:
    const World& world_;
    Population& a_;
    MatePool& pool_;
    Random& random_;
    Individual w_;
};

// Under ALTPOP unchanged copies of parents, so that some reach the next generation.
void appendLaggards(const World& world, Population& a, MatePool& pool) {
    for (int i = 0; i < world.getGenerationLag() && !a.isFull() && pool.canPick(); ++i) {
        world.services().stepBusy();
        a.append(pool.pickParent());
    }
}

// Under GOLDCAGE the best offspring kept in A is spared by the in-place passes.
int firstMutable(const World& world) {
    return world.testFlags(flag::GOLDCAGE) ? 1 : 0;
}

// A DESTRMUT rate is a chance out of 32768; above 32767 it never succeeds.
bool hits(Random& random, uint16_t rate) {
    return random.chance(static_cast<int16_t>(rate));
}

void mutateInPlace(const World& world, Population& a, Random& random) {
    const int first = firstMutable(world);
    if (world.testFlags(flag::ROUTING)) {
        const std::pair<uint16_t, Mutation> mutations[] = {
            {world.getInversion(), inversionMutation},
            {world.getTranslocation(), translocationMutation},
            {world.getTAP(), tapMutation},
            {world.getSwap(), swapMutation},
        };
        for (int j = first; j < a.count; ++j) {
            for (const auto& [rate, mutation] : mutations) {
                if (hits(random, rate)) {
                    mutation(a.individual(j), random);
                }
            }
        }
    }
    if (world.testFlags(flag::PACKING)) {
        const std::pair<uint16_t, Mutation> mutations[] = {
            {world.getOrientation(), orientationMutation},
            {world.getLocation(), locationMutation},
            {world.getSwapAssignMutation(), swapAssignMutation},
            {world.getInvertAssignMutation(), invertAssignMutation},
            {world.getTranslocAssignMutation(), translocAssignMutation},
            {world.getHeuristicMutation(), heuristicMutation},
            {static_cast<uint16_t>(world.getMixer()), mixer},
        };
        for (int j = first; j < a.count; ++j) {
            for (const auto& [rate, mutation] : mutations) {
                if (hits(random, rate)) {
                    mutation(a.individual(j), random);
                }
            }
        }
    }
}

void mutateChildren(const World& world, Population& p, MatePool& pool, Random& random) {
    ChildMaker maker(world, p, pool, random);
    if (world.testFlags(flag::ROUTING)) {
        maker.mutate(world.getInversion(), inversionMutation);
        maker.mutate(world.getTranslocation(), translocationMutation);
        maker.mutate(world.getTAP(), tapMutation);
        maker.mutate(world.getSwap(), swapMutation);
    }
    if (world.testFlags(flag::PACKING)) {
        maker.mutate(world.getOrientation(), orientationMutation);
        maker.mutate(world.getLocation(), locationMutation);
        maker.mutate(world.getSwapAssignMutation(), swapAssignMutation);
        maker.mutate(world.getInvertAssignMutation(), invertAssignMutation);
        maker.mutate(world.getTranslocAssignMutation(), translocAssignMutation);
        maker.mutate(world.getHeuristicMutation(), heuristicMutation);
        maker.mutate(world.getMixer(), mixer);
    }
}

void improveRoutes(const World& world, Population& a) {
    Services& services = world.services();
    for (int j = 0; j < a.count; ++j) {
        services.stepBusy();
        if (world.getOrOpt() != 0) {
            orOptStep(a.individual(j), world.getOrOpt());
        }
        services.stepBusy();
        if (world.testFlags(flag::TWOOPT)) {
            twoOptStep(a.individual(j));
        }
    }
}

void packHeuristically(const World& world, Population& p, MatePool& pool, Random& random) {
    Population& a = p.alternative();
    if (world.getHeuristicPack() != 0 && world.testFlags(flag::SORTORDER)) {
        // One child of the best parent, whatever the rate.
        if (p.count > 0) {
            Individual w(world);
            w.assign(p.individual(0));
            heuristicPackOperator(w);
            a.append(w);
        }
    } else if (world.testFlags(flag::DESTRMUT)) {
        for (int j = firstMutable(world); j < a.count; ++j) {
            world.services().stepBusy();
            if (hits(random, world.getHeuristicPack())) {
                heuristicPackOperator(a.individual(j));
            }
        }
    } else {
        ChildMaker maker(world, p, pool, random);
        maker.loop(world.getHeuristicPack(), [](Individual& w) { heuristicPackOperator(w); });
    }
}

} // namespace

void crossoverPhase(const World& world, Population& p, MatePool& pool, Random& random) {
    ChildMaker maker(world, p, pool, random);
    pool.buildPool(p);
    world.services().beginBusy();
    if (world.testFlags(flag::ROUTING)) {
        maker.cross(world.getCyclic(), cyclicOperator);
        maker.cross(world.getPMX(), pmxOperator);
        maker.cross(world.getOrder(), orderOperator);
    }
    if (world.testFlags(flag::PACKING)) {
        maker.cross(world.getXOver(), xOverOperator);
    }
    world.services().endBusy();
}

void mutationPhase(const World& world, Population& p, MatePool& pool, Random& random) {
    pool.buildPool(p);
    world.services().beginBusy();
    if (world.testFlags(flag::ALTPOP)) {
        appendLaggards(world, p.alternative(), pool);
    }
    if (world.testFlags(flag::DESTRMUT)) {
        mutateInPlace(world, p.alternative(), random);
    } else {
        mutateChildren(world, p, pool, random);
    }
    world.services().endBusy();
}

void improvementPhase(const World& world, Population& p, MatePool& pool, Random& random) {
    world.services().beginBusy();
    if (world.testFlags(flag::ROUTING)) {
        improveRoutes(world, p.alternative());
    }
    if (world.testFlags(flag::PACKING)) {
        packHeuristically(world, p, pool, random);
    }
    world.services().endBusy();
}

} // namespace halvane
