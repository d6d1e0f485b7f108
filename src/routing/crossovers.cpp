#include "routing/crossovers.h"

#include "base/random.h"
#include "base/thread_scratch.h"
#include "plan/individual.h"
#include "plan/tour.h"
#include "routing/crossover_wrapper.h"
#include "routing/mutations.h"
#include "world/world.h"

#include <algorithm>
#include <cstddef>
#include <span>

namespace halvane {

namespace {

// Marks of the calling thread, n of them, all false.
template <typename Tag> std::span<bool> clearMarks(int n) {
    const std::span<bool> marks = threadScratch<Tag, bool>(static_cast<std::size_t>(n));
    std::fill(marks.begin(), marks.end(), false);
    return marks;
}

// The first of the positions 0 .. count-1 holding `city`.
int indexOf(const std::vector<int16_t>& cities, int count, int16_t city) {
    return static_cast<int>(std::find(cities.begin(), cities.begin() + count, city) -
                            cities.begin());
}

int16_t cityAt(const Tour& tour, int i) {
    return tour.city(i);
}

int16_t packIdAt(const Tour& tour, int i) {
    return tour.pack(i).id;
}

// True when the two lists hold the same numbers, each once, in any order.
bool holdSame(const Tour& a, int countA, const Tour& b, int countB,
              int16_t (*entry)(const Tour&, int)) {
    if (countA != countB) {
        return false;
    }
    const std::span<bool> held = clearMarks<struct HeldNumbers>(a.world().packIdCount());
    for (int i = 0; i < countA; ++i) {
        held[static_cast<std::size_t>(entry(a, i))] = true;
    }
    for (int i = 0; i < countB; ++i) {
        const auto number = static_cast<std::size_t>(entry(b, i));
        if (!held[number]) {
            return false;
        }
        held[number] = false;
    }
    return true;
}

// The route crossovers need the same cities in both routes: with several trucks
// or with cities dropped by the packing, the parents may differ.
bool holdSameCities(const Tour& a, const Tour& b) {
    return holdSame(a, a.cityCount, b, b.cityCount, cityAt);
}

bool holdSamePacks(const Tour& a, const Tour& b) {
    return holdSame(a, a.packCount, b, b.packCount, packIdAt);
}

// What moves when a pack changes its list position in XOver: the pack itself,
// not the orientation and start location of the position.
void copyIdentity(Placement& to, const Placement& from) {
    to.size = from.size;
    to.id = from.id;
    to.penalty = from.penalty;
}

bool canMixRuns(const Tour& a, const Tour& b) {
    return a.cityCount >= 3 && holdSameCities(a, b);
}

// The order crossover of n items: the parent's cyclic run s .. t leaves the
// child, whose other items close up in their order, and returns in the
// parent's order at a drawn position. same(item, other) tells whether two
// items are one; carry(to, from) moves an item into a position.
template <typename T, typename Same, typename Carry>
void orderCross(T* child, const T* parent, int n, int s, int t, Random& random, Same same,
                Carry carry) {
    const int m = runLength(s, t, n);
    int kept = n;
    for (int j = 0; j < m; ++j) {
        const T& moved = parent[(s + j) % n];
        T* found =
            std::find_if(child, child + kept, [&](const T& item) { return same(item, moved); });
        for (T* item = found; item + 1 < child + kept; ++item) {
            carry(*item, *(item + 1));
        }
        --kept;
    }
    const int ins = random.rnd(static_cast<int16_t>(n + 1 - m));
    for (int q = n - 1; q >= ins + m; --q) {
        carry(child[q], child[q - m]);
    }
    for (int j = 0; j < m; ++j) {
        carry(child[ins + j], parent[(s + j) % n]);
    }
}

} // namespace

void pmxCrossover(Tour& child, const Tour& parent, int16_t s, int16_t t) {
    const int n = child.cityCount;
    const int stop = (t + 1) % n;
    for (int p = s; p != stop; p = (p + 1) % n) {
        const int k = indexOf(child.cities, n, parent.city(p));
        child.city(k) = child.city(p);
        child.city(p) = parent.city(p);
    }
    child.realign();
}

void orderCrossover(Tour& child, const Tour& parent, int16_t s, int16_t t, Random& random) {
    orderCross(
        child.cities.data(), parent.cities.data(), child.cityCount, s, t, random,
        [](int16_t a, int16_t b) { return a == b; }, [](int16_t& to, int16_t from) { to = from; });
    child.realign();
}

void cyclicCrossover(Tour& child, const Tour& parent, Random& random) {
    const int n = child.cityCount;
    const std::span<bool> open = clearMarks<struct OpenPositions>(n);
    std::fill(open.begin(), open.end(), true);
    int p = random.rnd(static_cast<int16_t>(n));
    while (open[static_cast<std::size_t>(p)]) {
        open[static_cast<std::size_t>(p)] = false;
        p = indexOf(parent.cities, n, child.city(p));
    }
    for (int i = 0; i < n; ++i) {
        if (!open[static_cast<std::size_t>(i)]) {
            child.city(i) = parent.city(i);
        }
    }
    child.realign();
}

void packXOver(Tour& child, const Tour& parent, Random& random) {
    const int n = child.packCount;
    const auto count = static_cast<int16_t>(n);
    const std::span<Placement> work =
        threadScratch<struct CrossedPacks, Placement>(static_cast<std::size_t>(n));
    std::copy_n(child.packs.begin(), n, work.begin());

    // One-point crossovers of the orientations and of each location axis.
    const int orientationCut = random.rnd(count);
    for (int i = 0; i < n; ++i) {
        const Tour& from = i < orientationCut ? child : parent;
        work[static_cast<std::size_t>(i)].orientation = from.pack(i).orientation;
    }
    for (int16_t Triple::*axis : {&Triple::x, &Triple::y, &Triple::z}) {
        const int cut = random.rnd(count);
        for (int i = 0; i < n; ++i) {
            const Tour& from = i < cut ? child : parent;
            work[static_cast<std::size_t>(i)].location.*axis = from.pack(i).location.*axis;
        }
    }

    // Order crossover of the loading order: only the packs move, the positions
    // keep their orientations and locations.
    const Run run = randomRun(random, count);
    orderCross(
        work.data(), parent.packs.data(), n, run.s, run.t, random,
        [](const Placement& a, const Placement& b) { return a.id == b.id; }, copyIdentity);
    std::copy_n(work.begin(), n, child.packs.begin());
}

void pmxOperator(Individual& child, const Individual& mate, Random& random) {
    crossover(child, mate, random, OperatorKind::PMX, canMixRuns,
              [&](Tour& own, const Tour& other) {
                  const Run run = randomRun(random, own.cityCount);
                  pmxCrossover(own, other, run.s, run.t);
              });
}

void orderOperator(Individual& child, const Individual& mate, Random& random) {
    crossover(child, mate, random, OperatorKind::Order, canMixRuns,
              [&](Tour& own, const Tour& other) {
                  const Run run = randomRun(random, own.cityCount);
                  orderCrossover(own, other, run.s, run.t, random);
              });
}

void cyclicOperator(Individual& child, const Individual& mate, Random& random) {
    crossover(
        child, mate, random, OperatorKind::Cyclic,
        [](const Tour& own, const Tour& other) {
            return own.cityCount >= 1 && holdSameCities(own, other);
        },
        [&](Tour& own, const Tour& other) { cyclicCrossover(own, other, random); });
}

void xOverOperator(Individual& child, const Individual& mate, Random& random) {
    crossover(
        child, mate, random, OperatorKind::XOver,
        [](const Tour& own, const Tour& other) {
            return own.packCount >= 3 && holdSamePacks(own, other);
        },
        [&](Tour& own, const Tour& other) { packXOver(own, other, random); });
}

} // namespace halvane
