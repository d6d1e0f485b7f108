#pragma once

#include "engine/workers.h"
#include "plan/individual.h"

#include <array>
#include <cstdint>
#include <vector>

namespace halvane {

class Population;
class Tour;

// The members of a population that the HeuristicPack operator packs. The
// operator draws nothing, so the members are chosen first, with every draw in
// its place, and packed afterwards, one truck per task. A new member is
// copied from its parent first, also on the workers: parents stay as they are
// until then.
class HeuristicPacks {
public:
    static constexpr int capacity = 256; // Population::capacity

    // A member packed in place.
    void add(int member);
    // A new member, a copy of `parent` packed.
    void add(int member, const Individual& parent);
    bool empty() const { return count_ == 0; }
    int count() const { return count_; }
    // Calls f(member, parent) for every listed member, the parent null for
    // one packed in place.
    template <typename F> void forEachListed(const F& f) const {
        for (int i = 0; i < count_; ++i) {
            f(members_[static_cast<std::size_t>(i)], parents_[static_cast<std::size_t>(i)]);
        }
    }

    // Packs every listed member of `a`, the trucks with the most packs first
    // so that no long one starts last.
    void pack(Population& a, int tours, const Workers& workers);
    // Packs the listed members and evaluates every member of `a` in one
    // parallel loop, so that evaluations fill the time the longest packings
    // leave: first the trucks to pack, most packs first, each evaluated after
    // its packing; then the other members from the last to the first, the
    // offspring, whose packings changed, before the survivors.
    void packAndEvaluate(Population& a, int tours, const Workers& workers);

private:
    // Both of the above: with `evaluating`, every member of `a` is evaluated too.
    void run(Population& a, int tours, const Workers& workers, bool evaluating);
    void copyParents(Population& a, const Workers& workers);
    // Lists the listed members' trucks, most packs first; returns their count.
    int sortTrucks(Population& a, int tours);
    void markPacked(Population& a);
    Individual& member(Population& a, int i) const;
    // MAXSPACE packs the listed members on maximal empty spaces.
    bool packsBySpaces(const Population& a) const;
    int& truck(int k) { return trucks_[static_cast<std::size_t>(k)]; }
    Tour& tourOf(Population& a, int slot, int tours) const;
    // Room in `a` for a packing placed anew in each of the first `n` slots.
    static void makeSlots(Population& a, int n);
    // The packings placed anew, into `a`'s memo in slot order.
    static void keepNewPackings(Population& a, int n);
    // A truck that starts as an earlier one would be packed in full twice,
    // side by side; it is packed after the loop instead, from what the first
    // one left in the memo. Moves such repeats behind the other trucks of the
    // first `n`, keeping the order otherwise; returns the count before them.
    int deferRepeats(Population& a, int tours, int n);
    // Packs the truck in `slot` from `a`'s memo, which it only reads.
    void packSlot(Population& a, int slot, int tours) const;

    std::array<int16_t, capacity> members_{};
    std::array<const Individual*, capacity> parents_{}; // null for a member packed in place
    int count_ = 0;
    // Slot i * tours + t is tour t of listed member i; trucks_ holds slots.
    // Room for every slot, grown when a run needs more.
    std::vector<int> trucks_;
    std::vector<int> repeats_;
    std::vector<int32_t> costs_;
};

} // namespace halvane
