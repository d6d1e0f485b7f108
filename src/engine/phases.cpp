#include "engine/phases.h"

#include "base/random.h"
#include "engine/heuristic_packs.h"
#include "engine/mate_pool.h"
#include "engine/move_table.h"
#include "engine/operator_stats.h"
#include "engine/operator_table.h"
#include "engine/population.h"
#include "plan/individual.h"
#include "plan/thread_kept.h"
#include "routing/improvement.h"
#include "services/services.h"
#include "world/world.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <vector>

namespace halvane {

namespace {

// Each stepBusy ticks the workbench's busy cursor once per child made or
// member handled, so that a long generation shows it is alive.

// Copies of the members of P that the mutation phase may copy from while the
// workers change them: those of the pool from `first` on, and the best when
// the pool answers it without a draw. The copies are the calling thread's,
// kept from phase to phase.
class StandIns {
public:
    explicit StandIns(const World& world) : world_(world) {}

    void take(const Population& p, const MatePool& pool, int first) {
        std::fill(of_.begin(), of_.end(), nullptr);
        std::size_t used = 0;
        const auto copy = [&](int member) {
            const auto k = static_cast<std::size_t>(member);
            if (member < first || of_[k] != nullptr) {
                return;
            }
            if (copies_.size() <= used) {
                copies_.emplace_back(world_);
            }
            Individual& standIn = copies_[used++];
            standIn.assign(p.individual(member));
            of_[k] = &standIn;
        };
        if (pool.size <= 1) {
            copy(0);
        }
        for (int k = 0; k < pool.size; ++k) {
            copy(pool.members[static_cast<std::size_t>(k)]);
        }
    }

    // What to read for `member` of p.
    const Individual& read(const Population& p, const Individual& member) const {
        const Individual* standIn = of_[static_cast<std::size_t>(&member - &p.individual(0))];
        return standIn != nullptr ? *standIn : member;
    }

private:
    const World& world_;
    // A deque: growing leaves the copies where they are.
    std::deque<Individual> copies_;
    std::array<const Individual*, Population::capacity> of_{};
};

// Makes children in place in A's next free slot. Under PACKING a child's
// loads, most of its bytes, which no operator reads or changes, are copied
// from its parent afterwards on the workers; parents stay as they are until
// then. Given a hand, each child is handed over as soon as it is made, for
// finish() to copy its loads and go on with it there; given stand-ins, a
// parent that has one is read from it.
class ChildMaker {
public:
    ChildMaker(const World& world, Population& p, MatePool& pool, Random& random,
               OperatorStats* stats)
        : world_(world), p_(p), pool_(pool), random_(random), stats_(stats),
          loadsLater_(world.testFlags(flag::PACKING)) {}

    // Up to `rate` children, each a copy of a picked parent changed by
    // `change`; stops as soon as A is full. The children's loads are copied
    // later, outside the operator's time.
    template <typename Change> void loop(OperatorKind kind, int rate, Change change) {
        const auto start =
            stats_ != nullptr ? OperatorStats::Clock::now() : OperatorStats::Clock::time_point{};
        int i = 0;
        for (; i < rate && !p_.alternativeIsFull() && pool_.canPick(); ++i) {
            world_.services().stepBusy();
            Individual& child = p_.childSlot();
            const Individual& parent = readParent(pool_.pickParent());
            if (loadsLater_) {
                child.assignPlan(parent);
            } else {
                child.assign(parent);
            }
            change(child);
            p_.appendChild();
            if (loadsLater_ || hand_ != nullptr) {
                children_[static_cast<std::size_t>(count_)] = &child;
                parents_[static_cast<std::size_t>(count_)] = &parent;
                if (hand_ != nullptr) {
                    (*hand_)(count_);
                }
                ++count_;
            }
        }
        if (stats_ != nullptr) {
            UseCounts& counts = stats_->of(kind);
            counts.applications += i;
            counts.nanoseconds += nanosecondsSince(start);
        }
    }

    // The children's loads from their parents, a child a task.
    void copyLoads(const Workers& workers) {
        workers.forEach(count_, [this](int i) { finish(i, [](Individual&) {}); });
        count_ = 0;
    }

    void handTo(const Workers::Hand& hand) { hand_ = &hand; }
    void readFrom(const StandIns& standIns) { standIns_ = &standIns; }

    // Child k, the k-th made: its loads from its parent, then then(child).
    template <typename Then> void finish(int k, const Then& then) {
        Individual& child = *children_[static_cast<std::size_t>(k)];
        if (loadsLater_) {
            child.assignLoads(*parents_[static_cast<std::size_t>(k)]);
        }
        then(child);
    }

    void mutate(const OperatorRow& row) {
        loop(row.kind, row.rateIn(world_),
             [this, &row](Individual& w) { row.mutation(w, random_); });
    }

    // The mate is drawn after the copy of the first parent.
    void cross(const OperatorRow& row) {
        loop(row.kind, row.rateIn(world_),
             [this, &row](Individual& w) { row.crossover(w, pool_.pickMate(), random_); });
    }

private:
    const Individual& readParent(const Individual& parent) const {
        return standIns_ != nullptr ? standIns_->read(*pool_.population, parent) : parent;
    }

    const World& world_;
    Population& p_;
    MatePool& pool_;
    Random& random_;
    OperatorStats* stats_;
    bool loadsLater_;
    const Workers::Hand* hand_ = nullptr;
    const StandIns* standIns_ = nullptr;
    std::array<Individual*, Population::capacity> children_{};
    std::array<const Individual*, Population::capacity> parents_{};
    int count_ = 0;
};

// Under ALTPOP unchanged copies of parents, so that some reach the next generation.
void appendLaggards(const World& world, Population& p, MatePool& pool) {
    for (int i = 0; i < world.getGenerationLag() && !p.alternativeIsFull() && pool.canPick(); ++i) {
        world.services().stepBusy();
        p.appendToAlternative(pool.pickParent());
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

// Under DESTRMUT each half's mutations hit the members of A in place: for
// each member in turn, every mutation of the half with its chance.
void mutateInPlace(const World& world, Population& a, Random& random, OperatorStats* stats) {
    for (const uint32_t half : {flag::ROUTING, flag::PACKING}) {
        if (!world.testFlags(half)) {
            continue;
        }
        for (int j = firstMutable(world); j < a.count; ++j) {
            for (const OperatorRow& row : operatorTable) {
                if (row.use != OperatorUse::Mutation || row.half != half) {
                    continue;
                }
                const int rate = row.rateIn(world);
                if (!(row.optIn && rate == 0) && hits(random, static_cast<uint16_t>(rate))) {
                    if (stats == nullptr) {
                        row.mutation(a.individual(j), random);
                        continue;
                    }
                    const auto start = OperatorStats::Clock::now();
                    row.mutation(a.individual(j), random);
                    UseCounts& counts = stats->of(row.kind);
                    ++counts.applications;
                    counts.nanoseconds += nanosecondsSince(start);
                }
            }
        }
    }
}

// Every operator of the phase whose half is on makes its rate of children.
void applyOperators(const World& world, OperatorUse use, ChildMaker& maker) {
    for (const OperatorRow& row : operatorTable) {
        if (row.use != use || !world.testFlags(row.half)) {
            continue;
        }
        if (use == OperatorUse::Crossover) {
            maker.cross(row);
        } else {
            maker.mutate(row);
        }
    }
}

void makeChildren(const World& world, Population& p, MatePool& pool, Random& random,
                  const Workers& workers, OperatorUse use, OperatorStats* stats) {
    ChildMaker maker(world, p, pool, random, stats);
    applyOperators(world, use, maker);
    maker.copyLoads(workers);
}

// A new member of A, left to the list to copy from `parent` with the others.
void addChild(Population& p, const Individual& parent, HeuristicPacks& list) {
    p.appendChild();
    list.add(p.alternative().count - 1, parent);
}

// The members of A the heuristic packs, in one of three ways: a new child of
// the best parent (SORTORDER), the members its chance hits (DESTRMUT), or
// HeuristicPack new children, each a copy of a picked parent.
void membersToPack(const World& world, Population& p, MatePool& pool, Random& random,
                   HeuristicPacks& list) {
    Population& a = p.alternative();
    const int rate = world.getHeuristicPack();
    if (rate != 0 && world.testFlags(flag::SORTORDER)) {
        if (p.count > 0 && !p.alternativeIsFull()) {
            addChild(p, p.individual(0), list);
        }
    } else if (world.testFlags(flag::DESTRMUT)) {
        for (int j = firstMutable(world); j < a.count; ++j) {
            world.services().stepBusy();
            if (hits(random, static_cast<uint16_t>(rate))) {
                list.add(j);
            }
        }
    } else {
        for (int i = 0; i < rate && !p.alternativeIsFull() && pool.canPick(); ++i) {
            world.services().stepBusy();
            addChild(p, pool.pickParent(), list);
        }
    }
}

// The fitness of `member` as evaluated on a copy, which leaves the member as it is.
int32_t copyFitness(const Individual& member, Individual& copy) {
    copy.assign(member);
    return copy.evaluate();
}

// The member moves of consecutive rows, run together on every member of A, a
// member a task.
class MemberMoves {
public:
    // The moves run on the members of A from `first` on.
    explicit MemberMoves(int first) : first_(first) {}

    void add(const MoveRow& row) { rows_[static_cast<std::size_t>(count_++)] = &row; }
    bool empty() const { return count_ == 0; }
    // The next run leaves out these members, which took its moves already.
    void skip(const ImprovedMembers& improved) { skipped_ = improved; }

    void runOn(Individual& member, const MoveContext& context) const {
        for (int k = 0; k < count_; ++k) {
            rows_[static_cast<std::size_t>(k)]->onMember(member, context);
        }
    }

    void run(const MoveContext& context) {
        if (count_ == 0) {
            return;
        }
        Population& a = context.p.alternative();
        if (context.stats != nullptr) {
            runCounted(context, a);
        } else {
            const int skipped = skipped_.to - skipped_.from;
            context.workers.forEach(a.count - first_ - skipped, [&](int i) {
                const int j = first_ + i;
                runOn(a.individual(j < skipped_.from ? j : j + skipped), context);
            });
        }
        count_ = 0;
        skipped_ = {};
    }

private:
    // Each move's member is evaluated on a copy before and after it, each
    // member's counts kept in its own slot and summed in member order.
    void runCounted(const MoveContext& context, Population& a) {
        using Tally = std::array<UseCounts, moveTable.size()>;
        std::vector<Tally> tallies(static_cast<std::size_t>(a.count));
        const int32_t previousBest = context.p.best;
        context.workers.forEach(a.count - first_, [&](int i) {
            const int j = first_ + i;
            Individual& member = a.individual(j);
            Individual copy(context.world);
            Tally& tally = tallies[static_cast<std::size_t>(j)];
            int32_t was = copyFitness(member, copy);
            for (int k = 0; k < count_; ++k) {
                const auto start = OperatorStats::Clock::now();
                rows_[static_cast<std::size_t>(k)]->onMember(member, context);
                UseCounts& counts = tally[static_cast<std::size_t>(k)];
                counts.nanoseconds = nanosecondsSince(start);
                const int32_t now = copyFitness(member, copy);
                counts.applications = 1;
                counts.childImprovements = now < was ? 1 : 0;
                counts.bestImprovements = now < previousBest && was >= previousBest ? 1 : 0;
                was = now;
            }
        });
        for (const Tally& tally : tallies) {
            for (int k = 0; k < count_; ++k) {
                context.stats->ofMove(rowIndex(k)).add(tally[static_cast<std::size_t>(k)]);
            }
        }
    }

    std::size_t rowIndex(int k) const {
        return static_cast<std::size_t>(rows_[static_cast<std::size_t>(k)] - moveTable.data());
    }

    std::array<const MoveRow*, moveTable.size()> rows_{};
    int count_ = 0;
    int first_;
    ImprovedMembers skipped_;
};

// The member moves the improvement phase runs before its first population
// move, in their order.
void addLeadingMoves(const World& world, MemberMoves& moves) {
    for (const MoveRow& row : moveTable) {
        if (!row.runsIn(world)) {
            continue;
        }
        if (row.onMember == nullptr) {
            return;
        }
        moves.add(row);
    }
}

RoutePasses routePasses(const World& world) {
    return {improvementSettings(world),
            world.testFlags(flag::GRANULAR) ? world.neighbourLists() : nullptr,
            world.getFocus() != 0, world.getThreeOpt() != 0};
}

// Whether the improvement phase may leave the settled members alone: under
// Settled, when the offspring join the parents (no ALTPOP), no mutation
// changes members in place (no DESTRMUT) and no packing moves between them.
bool skipsSettled(const World& world) {
    return world.getSettled() != 0 &&
           !world.testFlags(flag::ALTPOP | flag::DESTRMUT | flag::PACKING);
}

// The first member of A the improvement phase's member moves take.
int firstImproved(const World& world, Population& p) {
    return skipsSettled(world) && &p.alternative() == &p ? p.settled : 0;
}

// The mutation phase with the leading member moves on the workers: each
// member of A they take is handed over at once, each child as soon as it is
// made, to take its loads and the moves there.
void makeChildrenAlongsideMoves(const World& world, Population& p, MatePool& pool, Random& random,
                                const Workers& workers, ImprovedMembers& improved) {
    Population& a = p.alternative();
    MemberMoves moves(0);
    addLeadingMoves(world, moves);
    if (moves.empty()) {
        makeChildren(world, p, pool, random, workers, OperatorUse::Mutation, nullptr);
        return;
    }
    const int first = firstImproved(world, p);
    const int members = a.count;
    ChildMaker maker(world, p, pool, random, nullptr);
    if (&a == &p) {
        StandIns& standIns = threadKept<StandIns>(world);
        standIns.take(p, pool, first);
        maker.readFrom(standIns);
    }
    const MoveContext context{world, p, pool, random, workers, nullptr, routePasses(world)};
    workers.alongside(
        [&](const Workers::Hand& hand) {
            for (int j = first; j < members; ++j) {
                hand(j);
            }
            const Workers::Hand handChild = [&](int k) { hand(members + k); };
            maker.handTo(handChild);
            applyOperators(world, OperatorUse::Mutation, maker);
        },
        [&](int j) {
            if (j < members) {
                moves.runOn(a.individual(j), context);
            } else {
                maker.finish(j - members, [&](Individual& child) { moves.runOn(child, context); });
            }
        });
    improved = {first, a.count};
}

} // namespace

void crossoverPhase(const World& world, Population& p, MatePool& pool, Random& random,
                    const Workers& workers, OperatorStats* stats) {
    pool.buildPool(p);
    world.services().beginBusy();
    makeChildren(world, p, pool, random, workers, OperatorUse::Crossover, stats);
    world.services().endBusy();
}

void mutationPhase(const World& world, Population& p, MatePool& pool, Random& random,
                   const Workers& workers, OperatorStats* stats, ImprovedMembers* improved) {
    if (improved != nullptr) {
        *improved = {};
    }
    pool.buildPool(p);
    world.services().beginBusy();
    if (world.testFlags(flag::ALTPOP)) {
        appendLaggards(world, p, pool);
    }
    if (world.testFlags(flag::DESTRMUT)) {
        mutateInPlace(world, p.alternative(), random, stats);
    } else if (improved != nullptr && stats == nullptr) {
        makeChildrenAlongsideMoves(world, p, pool, random, workers, *improved);
    } else {
        makeChildren(world, p, pool, random, workers, OperatorUse::Mutation, stats);
    }
    world.services().endBusy();
}

void heuristicPackMove(MoveContext& context) {
    const bool later = context.later != nullptr && !context.packedNeeded;
    HeuristicPacks now;
    HeuristicPacks& list = later ? *context.later : now;
    const int listed = list.count();
    membersToPack(context.world, context.p, context.pool, context.random, list);
    if (context.stats != nullptr) {
        context.stats->of(OperatorKind::HeuristicPack).applications += list.count() - listed;
    }
    if (!later) {
        now.pack(context.p.alternative(), context.world.tourCount, context.workers);
    }
}

void improvementPhase(const World& world, Population& p, MatePool& pool, Random& random,
                      const Workers& workers, HeuristicPacks* later, OperatorStats* stats,
                      const ImprovedMembers* improved) {
    world.services().beginBusy();
    MoveContext context{world, p, pool, random, workers, later, routePasses(world)};
    context.stats = stats;
    for (const MoveRow& row : moveTable) {
        context.packedNeeded = context.packedNeeded || (row.needsPacked && row.runsIn(world));
    }
    const bool skips = skipsSettled(world) && &p.alternative() == &p;
    MemberMoves members(firstImproved(world, p));
    if (improved != nullptr) {
        members.skip(*improved);
    }
    for (const MoveRow& row : moveTable) {
        if (world.testFlags(row.half)) {
            for (int j = 0; j < row.ticks * p.alternative().count; ++j) {
                world.services().stepBusy();
            }
        }
        if (!row.runsIn(world)) {
            continue;
        }
        if (row.onMember != nullptr) {
            members.add(row);
        } else {
            // A population move starts from what the member moves before it left.
            members.run(context);
            const auto start = OperatorStats::Clock::now();
            row.onPopulation(context);
            if (stats != nullptr) {
                stats->ofMove(static_cast<std::size_t>(&row - moveTable.data())).nanoseconds +=
                    nanosecondsSince(start);
            }
        }
    }
    members.run(context);
    p.settled = skips ? p.count : 0;
    world.services().endBusy();
}

} // namespace halvane
