#include "plan/cargo.h"

#include "base/cost.h"
#include "base/thread_scratch.h"
#include "plan/load_rules.h"
#include "services/services.h"
#include "world/world.h"

#include <algorithm>
#include <array>
#include <new>
#include <span>

namespace halvane {

namespace {

// In 32 bits: a far end past the 16-bit range lies outside every truck.
int32_t end(const Placement& p, int axis) {
    return int32_t{component(p.location, axis)} + component(p.size, axis);
}

// The extent raised to the pack's far corner; false when that corner
// passes the truck.
bool reachWithin(const Triple& extent, const Placement& p, const Triple& truck, Triple& reach) {
    for (int axis = 0; axis < 3; ++axis) {
        const int32_t r = std::max<int32_t>(component(extent, axis), end(p, axis));
        if (r > component(truck, axis)) {
            return false;
        }
        component(reach, axis) = static_cast<int16_t>(r);
    }
    return true;
}

} // namespace

Triple turnedSize(const Triple& size, int turn) {
    // For each turn, which of the edges (u, v, w) lies along x, y and z.
    static constexpr std::array<std::array<int, 3>, 6> edges{{
        {0, 1, 2},
        {1, 0, 2},
        {2, 1, 0},
        {0, 2, 1},
        {1, 2, 0},
        {2, 0, 1},
    }};
    const auto& pick = edges[static_cast<std::size_t>(turn)];
    return {component(size, pick[0]), component(size, pick[1]), component(size, pick[2])};
}

void applyOrientation(Placement& placement) {
    // The code decodes digit by digit, which repeats every six codes; a
    // negative code is not a turn and leaves the size alone.
    if (placement.orientation > 0) {
        placement.size = turnedSize(placement.size, placement.orientation % 6);
    }
    placement.orientation = 0;
}

Cargo::Cargo(const World& world) : world_(&world), boxes_(world.packIdCount()) {
    try {
        if (deliveryApplies(world.getFlags())) {
            stops.assign(static_cast<std::size_t>(world.packIdCount()), 0);
        }
    } catch (const std::bad_alloc&) {
        world.services().fatal("Memory is cheap, go and buy some ...");
    }
}

bool Cargo::settle(Placement& placement) const {
    if (boxesMatch()) {
        return boxes_.settle(placement);
    }
    // Buffers of the thread, whose lanes keep their room from call to call.
    const auto settleAmongLoads = [&](auto& boxes) {
        boxes.clear();
        for (int i = 0; i < loadedCount; ++i) {
            boxes.append(loaded[static_cast<std::size_t>(i)]);
        }
        return boxes.settle(placement);
    };
    if (world().packIdCount() <= InlineLanes::room) {
        thread_local SmallLoadedBoxes small;
        return settleAmongLoads(small);
    }
    thread_local LoadedBoxes large;
    return settleAmongLoads(large);
}

void Cargo::refreshBoxes() {
    boxes_.clear();
    for (int i = 0; i < loadedCount; ++i) {
        boxes_.append(loaded[static_cast<std::size_t>(i)]);
    }
    boxesCurrent_ = true;
}

bool Cargo::keepsRules(const Placement& placement) const {
    const std::span<const Placement> loadedNow(loaded.data(),
                                               static_cast<std::size_t>(loadedCount));
    if (world().testFlags(flag::SUPPORT) &&
        !isSupported(placement, loadedNow, world().getSupportShare())) {
        return false;
    }
    if (world().testFlags(flag::FRAGILE) && !keepsFragility(placement, loadedNow, world())) {
        return false;
    }
    return stops.empty() || keepsDeliveryOrder(placement, loadedNow, stops);
}

void Cargo::load(const Placement& placement) {
    take(placement);
    roomForLoads(loadedCount + 1);
    loaded[static_cast<std::size_t>(loadedCount)] = placement;
    ++loadedCount;
    boxes_.append(placement);
    if (world().countsMass()) {
        massSum += world().massOf(placement.id);
    }
}

bool Cargo::withinMass(const Placement& placement) const {
    return !world().countsMass() || massSum + world().massOf(placement.id) <= world().massCapacity;
}

template <typename Each> void Cargo::eachByMass(Each each) const {
    if (world().severalPacks()) {
        eachCityByMass(each);
        return;
    }
    const int64_t room = world().volumeCapacity();
    int64_t load = 0;
    int64_t filled = 0;
    for (int i = 0; i < packCount; ++i) {
        const Placement& p = pack(i);
        const int32_t mass = world().massOf(p.id);
        const int64_t space = room > 0 ? volume(p.size) : 0;
        const bool carried = load + mass <= world().massCapacity && filled + space <= room;
        if (carried) {
            load += mass;
            filled += space;
        }
        each(p, carried);
    }
}

template <typename Each> void Cargo::eachCityByMass(Each each) const {
    // A city is carried whole or not at all: the first of its packs in list
    // order decides for all of them by the mass (and under CargoVolume the
    // volume) of all of them.
    const World& w = world();
    const int64_t room = w.volumeCapacity();
    const std::span<int8_t> carriedCity =
        threadScratch<struct CarriedCity, int8_t>(w.cities.size()); // 0 open, 1 carried, 2 not
    for (int i = 0; i < packCount; ++i) {
        carriedCity[static_cast<std::size_t>(w.cityOf(pack(i).id))] = 0;
    }
    int64_t load = 0;
    int64_t filled = 0;
    for (int i = 0; i < packCount; ++i) {
        const Placement& p = pack(i);
        int8_t& decided = carriedCity[static_cast<std::size_t>(w.cityOf(p.id))];
        if (decided == 0) {
            int64_t mass = 0;
            int64_t space = 0;
            for (const Placement& q : w.packsOf(w.cityOf(p.id))) {
                mass += w.massOf(q.id);
                space += room > 0 ? volume(q.size) : 0;
            }
            decided = load + mass <= w.massCapacity && filled + space <= room ? 1 : 2;
            if (decided == 1) {
                load += mass;
                filled += space;
            }
        }
        each(p, decided == 1);
    }
}

void Cargo::loadByMass() {
    roomForLoads(packCount);
    loadedCount = 0;
    massSum = 0;
    eachByMass([this](const Placement& p, bool carried) {
        if (carried) {
            loaded[static_cast<std::size_t>(loadedCount)] = p;
            ++loadedCount;
            massSum += world().massOf(p.id);
        } else {
            penalty = addCost(penalty, p.penalty);
        }
    });
}

int64_t Cargo::massLeftPenalty() const {
    int64_t sum = 0;
    eachByMass([&sum](const Placement& p, bool carried) {
        if (!carried) {
            sum += p.penalty;
        }
    });
    return sum;
}

bool Cargo::place(Placement placement) {
    if (!withinMass(placement)) {
        return false;
    }
    if (!boxesMatch()) {
        refreshBoxes();
    }
    applyOrientation(placement);
    if (!stops.empty()) {
        // Under DELIVERY a pack is pushed in from the door, so that it comes to
        // rest behind the packs of later stops rather than in front of them.
        const int32_t door = int32_t{truck.x} - placement.size.x;
        placement.location.x =
            static_cast<int16_t>(std::clamp<int32_t>(door, 0, std::max<int16_t>(truck.x, 0)));
    }
    if (!boxes_.settle(placement)) {
        return false;
    }
    Triple reach;
    if (!reachWithin(extent, placement, truck, reach) || !keepsRules(placement)) {
        return false;
    }
    load(placement);
    extent = reach;
    return true;
}

namespace {

// Largest penalty first; equal penalties keep their list order. Straight
// insertion: at most 128 packs, and it allocates nothing.
void sortByPenalty(std::vector<Placement>& packs, int count) {
    for (int i = 1; i < count; ++i) {
        const Placement pack = packs[static_cast<std::size_t>(i)];
        int j = i;
        while (j > 0 && packs[static_cast<std::size_t>(j - 1)].penalty < pack.penalty) {
            packs[static_cast<std::size_t>(j)] = packs[static_cast<std::size_t>(j - 1)];
            --j;
        }
        packs[static_cast<std::size_t>(j)] = pack;
    }
}

// With the truck and every edge below 2^14, a start inside the truck plus a
// size stays below 2^15, so a settled pack reaches at least its own size on
// every axis; longer ones can wrap in 16 bits and reach less.
bool withoutWrap(const Triple& t) {
    constexpr int16_t limit = 0x3FFF;
    return t.x >= 0 && t.y >= 0 && t.z >= 0 && t.x <= limit && t.y <= limit && t.z <= limit;
}

Triple raisedTo(const Triple& extent, const Triple& size) {
    return {std::max(extent.x, size.x), std::max(extent.y, size.y), std::max(extent.z, size.z)};
}

} // namespace

bool Cargo::packsFromMemo() const {
    return stops.empty() && !world().testFlags(flag::SUPPORT);
}

void Cargo::heuristicPack(const PackingMemo* memo, PackingMemo::Packing* placedAnew) {
    // Under DELIVERY the stops decide the order, so SORTORDER has nothing left
    // to sort; the heuristic loads the packs whose cities are off the route too.
    orderForDelivery(true);
    if (stops.empty() && world().testFlags(flag::SORTORDER)) {
        sortByPenalty(packs, packCount);
    }
    loadedCount = 0;
    massSum = 0;
    boxes_.clear();
    boxesCurrent_ = true;
    extent = {0, 0, 0};
    const auto count = static_cast<std::size_t>(packCount);
    const std::span<bool> leftOut = threadScratch<struct LeftOut, bool>(count);
    std::fill(leftOut.begin(), leftOut.end(), false);
    const bool memoized = memo != nullptr && packsFromMemo();
    // The start as it was before placing reorders the packs; only a packing
    // the memo may keep needs it.
    const std::span<Placement> from = threadScratch<struct PackingStart, Placement>(count);
    if (memoized) {
        std::copy_n(packs.begin(), count, from.begin());
    }
    constexpr uint32_t steering = flag::FINDSUP | flag::SETORIGIN | flag::UPRIGHT | flag::FRAGILE;
    const PackingMemo::Start start{truck, world().getFlags() & steering,
                                   std::span<const Placement>(from.data(), count)};
    PackingMemo::Prefix prefix;
    if (memoized) {
        // The packs that a kept packing started with are placed as it placed
        // them, and only the rest are placed anew.
        const std::span<Placement> placed = threadScratch<struct MemoPlaced, Placement>(count);
        prefix = memo->longestPrefix(start, placed, leftOut);
        for (int j = 0; j < prefix.placed; ++j) {
            const Placement& p = placed[static_cast<std::size_t>(j)];
            load(p);
            extent = raisedExtent(extent, p);
        }
    }
    placeFrom(prefix.length, leftOut);
    if (placedAnew == nullptr) {
        return;
    }
    placedAnew->held = memoized && prefix.length < packCount;
    if (placedAnew->held) {
        placedAnew->truck = start.truck;
        placedAnew->steering = start.steering;
        placedAnew->from.assign(start.packs.begin(), start.packs.end());
        placedAnew->packed.assign(packs.begin(), packs.begin() + packCount);
        placedAnew->leftOut.assign(leftOut.begin(), leftOut.begin() + packCount);
    }
}

// With several packs per city, the heuristic leaves a city's packs out
// together: once one is left out, its later ones are not tried, and under
// DELIVERY, where a city's packs come one after another, the ones just loaded
// come out again. Outside DELIVERY loaded packs stay, so that a packing
// still depends only on the packs before each one, as the memo needs; the
// evaluation leaves the city out all the same. Does nothing in a world of
// one pack per city.
class Cargo::CityLeftOut {
public:
    CityLeftOut(Cargo& cargo, int first, std::span<const bool> leftOut)
        : cargo_(cargo), world_(cargo.world()), active_(world_.severalPacks()) {
        if (!active_) {
            return;
        }
        left_ = threadScratch<struct CityLeft, bool>(world_.cities.size());
        for (int i = 0; i < cargo.packCount; ++i) {
            left_[city(i)] = false;
        }
        for (int i = 0; i < first; ++i) {
            left_[city(i)] = left_[city(i)] || leftOut[static_cast<std::size_t>(i)];
        }
    }

    bool skips(const Placement& pack) const {
        return active_ && left_[static_cast<std::size_t>(world_.cityOf(pack.id))];
    }

    // Pack i was left out; true when loads came out again.
    bool leave(int i, std::span<bool> leftOut) {
        if (!active_) {
            return false;
        }
        const std::size_t c = city(i);
        left_[c] = true;
        if (cargo_.stops.empty()) {
            return false;
        }
        // The city's packs loaded last, from the last pack that is not the city's.
        int from = i;
        while (from > 0 && city(from - 1) == c) {
            --from;
        }
        int unloaded = 0;
        for (int j = from; j < i; ++j) {
            unloaded += leftOut[static_cast<std::size_t>(j)] ? 0 : 1;
            leftOut[static_cast<std::size_t>(j)] = true;
        }
        if (unloaded == 0) {
            return false;
        }
        cargo_.unloadLast(unloaded);
        return true;
    }

private:
    std::size_t city(int i) const {
        return static_cast<std::size_t>(world_.cityOf(cargo_.pack(i).id));
    }

    Cargo& cargo_;
    const World& world_;
    bool active_;
    std::span<bool> left_;
};

void Cargo::unloadLast(int n) {
    loadedCount = static_cast<int16_t>(loadedCount - n);
    massSum = 0;
    extent = {0, 0, 0};
    boxes_.clear();
    for (int k = 0; k < loadedCount; ++k) {
        const Placement& p = loaded[static_cast<std::size_t>(k)];
        boxes_.append(p);
        massSum += world().countsMass() ? world().massOf(p.id) : 0;
        extent = raisedExtent(extent, p);
    }
    boxesCurrent_ = true;
}

void Cargo::placeFrom(int first, std::span<bool> leftOut) {
    const bool findSupport = world().testFlags(flag::FINDSUP);
    const bool fromExtent = world().testFlags(flag::SETORIGIN);
    const int16_t turns = flag::orientationCount(world().getFlags());
    bool boundedReach = withoutWrap(truck);
    for (int i = 0; i < packCount && boundedReach; ++i) {
        boundedReach = withoutWrap(pack(i).size);
    }

    // The starts on the loaded packs' far faces; they stay while packs are
    // added, and so does what settles from them proved.
    const std::span<LoadedBoxes::FaceStart> faceStarts =
        threadScratch<struct FaceStarts, LoadedBoxes::FaceStart>(
            3 * static_cast<std::size_t>(packCount));

    const auto resetFaceStarts = [&] {
        for (std::size_t k = 0; k < faceStarts.size(); ++k) {
            faceStarts[k] = LoadedBoxes::FaceStart{};
            faceStarts[k].face = static_cast<int16_t>(k / 3);
            faceStarts[k].faceAxis = static_cast<int16_t>(k % 3);
        }
    };
    resetFaceStarts();
    CityLeftOut cityLeft(*this, first, leftOut);
    for (int i = first; i < packCount; ++i) {
        const Placement& pack = packs[static_cast<std::size_t>(i)];
        if (cityLeft.skips(pack) || !withinMass(pack)) {
            leftOut[static_cast<std::size_t>(i)] = true;
            if (cityLeft.leave(i, leftOut)) {
                resetFaceStarts();
            }
            continue;
        }
        Triple bestExtent = truck;
        Placement best;
        bool found = false;
        // Against loaded packs under FINDSUP the later of equal extents wins;
        // otherwise the strictly smaller volume, so the earlier of equals.
        const bool supportCase = findSupport && loadedCount > 0;
        // The settled candidate: the position is accepted when it lies in the
        // truck, and then becomes the best when it beats the best extent.
        auto consider = [&](const Placement& candidate) {
            Triple reach;
            if (!reachWithin(extent, candidate, truck, reach) || !keepsRules(candidate)) {
                return;
            }
            const bool better =
                supportCase ? fitsWithin(reach, bestExtent) : volume(reach) < volume(bestExtent);
            if (better) {
                best = candidate;
                bestExtent = reach;
                found = true;
            }
        };
        auto tryCandidate = [&](const Placement& turned, const Triple& start) {
            Placement candidate = turned;
            candidate.location = start;
            if (boxes_.settle(candidate)) {
                consider(candidate);
            }
        };
        for (int16_t o = 0; o < turns; ++o) {
            Placement turned = pack;
            turned.orientation = o;
            applyOrientation(turned);
            if (loadedCount == 0) {
                tryCandidate(turned, {0, 0, 0});
            } else if (findSupport) {
                // No candidate reaches below the extent or its own size, so
                // none can be accepted once that bound passes the best extent.
                const Triple floor = raisedTo(extent, turned.size);
                auto hopeless = [&] { return boundedReach && !fitsWithin(floor, bestExtent); };
                for (int q = 0; q < loadedCount && !hopeless(); ++q) {
                    const Placement& below = loaded[static_cast<std::size_t>(q)];
                    for (int axis = 0; axis < 3 && !hopeless(); ++axis) {
                        if (boundedReach) {
                            // Only a candidate that reaches no further than the
                            // best extent can beat it, so the settle may stop short.
                            Placement candidate = turned;
                            auto& from = faceStarts[static_cast<std::size_t>(3 * q + axis)];
                            if (boxes_.settleFromFace(candidate, bestExtent, from)) {
                                consider(candidate);
                            }
                            continue;
                        }
                        Triple start = below.location;
                        component(start, axis) = static_cast<int16_t>(end(below, axis));
                        tryCandidate(turned, start);
                    }
                }
            } else {
                // A start at or above the origin settles at or above it, so the
                // candidate reaches at least the extent and its own size; it
                // cannot win once that bound's volume is not below the best's.
                const Triple start = fromExtent ? extent : pack.location;
                const bool hopeless = boundedReach && fitsWithin({0, 0, 0}, start) &&
                                      volume(raisedTo(extent, turned.size)) >= volume(bestExtent);
                if (!hopeless) {
                    tryCandidate(turned, start);
                }
            }
        }
        if (found) {
            load(best);
            extent = bestExtent;
        } else {
            leftOut[static_cast<std::size_t>(i)] = true;
            if (cityLeft.leave(i, leftOut)) {
                resetFaceStarts();
            }
        }
    }

    // The placed packs first, in placing order, then the left-out ones as they were.
    for (int i = 0; i < packCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (leftOut[k]) {
            load(packs[k]);
        }
        packs[k] = loaded[k];
    }
}

} // namespace halvane
