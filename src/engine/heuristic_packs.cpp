/*
 * Packs the listed members of a population in parallel and, on request, evaluates the whole
 * population in the same loop. Members are listed with add first; run then copies the parents,
 * orders the trucks, puts off the repeated ones, packs, and hands the new packings to the memo.
 * Work is addressed by slots, one per truck of a listed member, and each truck's task leaves its
 * packing and cost in its own slot. The memo is filled only between the parallel loops. When
 * packing goes by spaces, whole members are the tasks, and slots and memo play no part.
 */
#include "engine/heuristic_packs.h"

#include "engine/population.h"
#include "packing/space_pack.h"
#include "plan/evaluation.h"

#include <algorithm>
#include <span>

namespace halvane {

// The run indexes an array of this size by member number, so it has to cover a full population.
static_assert(HeuristicPacks::capacity == Population::capacity);

void HeuristicPacks::add(int member) {
    parents_[static_cast<std::size_t>(count_)] = nullptr;
    members_[static_cast<std::size_t>(count_++)] = static_cast<int16_t>(member);
}

void HeuristicPacks::add(int member, const Individual& parent) {
    parents_[static_cast<std::size_t>(count_)] = &parent;
    members_[static_cast<std::size_t>(count_++)] = static_cast<int16_t>(member);
}

void HeuristicPacks::copyParents(Population& a, const Workers& workers) {
    workers.forEach(count_, [&](int i) {
        if (const Individual* parent = parents_[static_cast<std::size_t>(i)]) {
            member(a, i).assign(*parent);
        }
    });
}

// With 3 tours, slot 7 is tour 1 of listed member 2.
Tour& HeuristicPacks::tourOf(Population& a, int slot, int tours) const {
    return member(a, slot / tours).tour(slot % tours);
}

// Straight insertion: trucks with equal packs keep their listed order.
int HeuristicPacks::sortTrucks(Population& a, int tours) {
    const int n = count_ * tours;
    for (int slot = 0; slot < n; ++slot) {
        const int16_t packs = tourOf(a, slot, tours).packCount;
        int k = slot;
        // Pack counts 3, 5, 5, 2 in slots 0 to 3 give the order 1, 2, 0, 3; a strict comparison
        // keeps slot 1 ahead of slot 2.
        for (; k > 0 && tourOf(a, truck(k - 1), tours).packCount < packs; --k) {
            truck(k) = truck(k - 1);
        }
        truck(k) = slot;
    }
    return n;
}

void HeuristicPacks::markPacked(Population& a) {
    for (int i = 0; i < count_; ++i) {
        member(a, i).kind = OperatorKind::HeuristicPack;
    }
}

Individual& HeuristicPacks::member(Population& a, int i) const {
    return a.individual(members_[static_cast<std::size_t>(i)]);
}

bool HeuristicPacks::packsBySpaces(const Population& a) const {
    return count_ > 0 && spacePackApplies(a.individual(members_[0]).world().getFlags());
}

void HeuristicPacks::makeSlots(Population& a, int n) {
    if (a.newPackings.size() < static_cast<std::size_t>(n)) {
        a.newPackings.resize(static_cast<std::size_t>(n));
    }
}

// Going by slot, not by which task finished first, gives the memo its packings in an order that
// thread timing cannot change.
void HeuristicPacks::keepNewPackings(Population& a, int n) {
    for (int slot = 0; slot < n; ++slot) {
        PackingMemo::Packing& packing = a.newPackings[static_cast<std::size_t>(slot)];
        if (packing.held) {
            a.packingMemo.keep(packing);
        }
    }
}

namespace {

bool sameStart(const Tour& x, const Tour& y) {
    return x.truck == y.truck && x.packCount == y.packCount &&
           std::equal(x.packs.begin(), x.packs.begin() + x.packCount, y.packs.begin());
}

} // namespace

// Compacts the list in place: firsts never passes k, so no unread entry is overwritten. If slot 3
// starts like slot 4, the order 4, 1, 3, 0 becomes 4, 1, 0, 3 and 3 is returned. A tour that does
// not pack from the memo is never put off, as it would gain nothing by waiting.
int HeuristicPacks::deferRepeats(Population& a, int tours, int n) {
    int firsts = 0;
    int repeats = 0;
    for (int k = 0; k < n; ++k) {
        const int slot = truck(k);
        const Tour& tour = tourOf(a, slot, tours);
        bool repeat = false;
        for (int f = 0; f < firsts && !repeat && tour.packsFromMemo(); ++f) {
            const Tour& first = tourOf(a, truck(f), tours);
            repeat = first.packsFromMemo() && sameStart(first, tour);
        }
        if (repeat) {
            repeats_[static_cast<std::size_t>(repeats++)] = slot;
        } else {
            truck(firsts++) = slot;
        }
    }
    std::copy_n(repeats_.begin(), repeats, trucks_.begin() + firsts);
    return firsts;
}

void HeuristicPacks::packSlot(Population& a, int slot, int tours) const {
    const PackingMemo& memo = a.packingMemo;
    tourOf(a, slot, tours).heuristicPack(&memo, &a.newPackings[static_cast<std::size_t>(slot)]);
}

void HeuristicPacks::pack(Population& a, int tours, const Workers& workers) {
    run(a, tours, workers, false);
}

void HeuristicPacks::packAndEvaluate(Population& a, int tours, const Workers& workers) {
    run(a, tours, workers, true);
}

void HeuristicPacks::run(Population& a, int tours, const Workers& workers, bool evaluating) {
    const auto slotCount = static_cast<std::size_t>(count_) * static_cast<std::size_t>(tours);
    if (trucks_.size() < slotCount) {
        trucks_.resize(slotCount);
        repeats_.resize(slotCount);
        costs_.resize(slotCount);
    }
    // Has to precede the sorting, which reads the pack counts that new members get from their
    // parents.
    copyParents(a, workers);
    const bool bySpaces = packsBySpaces(a);
    // The maximal-space packing takes a member's trucks together, so its
    // tasks are whole members.
    const int n = bySpaces ? count_ : sortTrucks(a, tours);
    const int slots = bySpaces ? 0 : n;
    makeSlots(a, slots);
    const int firsts = bySpaces ? n : deferRepeats(a, tours, n);
    std::array<int16_t, capacity> others{};
    int otherCount = 0;
    if (evaluating) {
        std::array<bool, capacity> listed{};
        for (int i = 0; i < count_; ++i) {
            listed[static_cast<std::size_t>(members_[static_cast<std::size_t>(i)])] = true;
        }
        for (int j = a.count - 1; j >= 0; --j) {
            if (!listed[static_cast<std::size_t>(j)]) {
                others[static_cast<std::size_t>(otherCount++)] = static_cast<int16_t>(j);
            }
        }
    }
    const auto packTruck = [&](int slot) {
        packSlot(a, slot, tours);
        if (evaluating) {
            costs_[static_cast<std::size_t>(slot)] = evaluate(tourOf(a, slot, tours));
        }
    };
    // One index range covers both kinds of work: with firsts at 5, k = 7 evaluates others[2].
    // Without evaluating, otherCount is 0 and only packing remains.
    workers.forEach(firsts + otherCount, [&](int k) {
        if (k < firsts && bySpaces) {
            spacePack(member(a, k));
            if (evaluating) {
                member(a, k).evaluate();
            }
        } else if (k < firsts) {
            packTruck(truck(k));
        } else {
            a.individual(others[static_cast<std::size_t>(k - firsts)]).evaluate();
        }
    });
    // Tasks read the memo while they run, so it is filled here, after the first loop and before
    // the repeats look into it.
    keepNewPackings(a, slots);
    // The repeats, from the packings just kept.
    workers.forEach(n - firsts, [&](int j) { packTruck(truck(firsts + j)); });
    keepNewPackings(a, slots);
    // Each member takes its own run of costs: with 3 tours, member 2 takes entries 6 to 8. Members
    // packed by spaces were already evaluated whole in the loop.
    for (int i = 0; i < count_ && evaluating && !bySpaces; ++i) {
        const std::span<const int32_t> costs(costs_.data() + i * tours,
                                             static_cast<std::size_t>(tours));
        member(a, i).takeTourCosts(costs);
    }
    markPacked(a);
}

} // namespace halvane
