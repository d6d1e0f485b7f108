#pragma once

#include "base/placement.h"
#include "plan/loaded_boxes.h"
#include "plan/packing_memo.h"

#include <cstdint>
#include <span>
#include <vector>

namespace halvane {

class World;

// The size turned by one of the six turns 0 .. 5 (0 leaves it; 0 and 1 keep its height).
Triple turnedSize(const Triple& size, int turn);
// Turns a pack's size by its orientation code and sets the code to 0.
void applyOrientation(Placement& placement);

// The packs of one truck and the result of its last packing. The packing code
// lives here and calls take() for every pack it loads, so a cargo without a
// route can pack on its own.
class Cargo {
public:
    // `stops` with room for the world's Cities under DELIVERY; the packs and
    // loads grow as they come.
    explicit Cargo(const World& world);
    virtual ~Cargo() = default;
    Cargo(const Cargo&) = default;
    Cargo& operator=(const Cargo&) = default;

    virtual void take(const Placement&) {}
    // Under DELIVERY a cargo with a route numbers `stops` from it and puts the
    // packs in loading order, first bringing every pack's city onto the route
    // when `everyPack` asks for it; a cargo without one keeps its packs.
    virtual void orderForDelivery(bool /*everyPack*/) {}

    // Slides the pack (size already turned) towards the origin until it
    // rests against the walls or loaded packs; false when it cannot fit.
    bool settle(Placement& placement) const;
    // Turns, settles and loads the pack; false when it was not loaded, also
    // when its mass would take the load past the world's mass capacity.
    bool place(Placement placement);
    // Loads by mass alone, without PACKING: `loaded` becomes the packs, in
    // list order, that keep the load within the mass capacity (and under
    // CargoVolume within the loading space's volume), and the others'
    // penalties are added to `penalty`. A city's packs are carried together
    // or left together.
    void loadByMass();
    // The penalties of the packs loadByMass would leave behind, summed
    // without loading anything.
    int64_t massLeftPenalty() const;
    // Chooses an orientation and position for every pack and rewrites `packs`.
    // With a memo, the packs of the longest start alike that it holds are
    // placed as it placed them, and only the rest anew; without one, all of
    // them. The memo is only read: `placedAnew`, when given, holds the packing
    // afterwards if it is one for the memo to keep, and none otherwise.
    void heuristicPack(const PackingMemo* memo = nullptr,
                       PackingMemo::Packing* placedAnew = nullptr);
    // Whether the heuristic looks its packing up in a memo: not under SUPPORT
    // or DELIVERY, where it also depends on the share and the route. UPRIGHT
    // and FRAGILE steer it like FINDSUP, by the flags a packing is kept under
    // and the packs' ids.
    bool packsFromMemo() const;

    const World& world() const { return *world_; }

    // Takes the last n loads out again: their masses, and the extent anew
    // from the loads that stay; `volSum` is the caller's.
    void unloadLast(int n);

    // place and heuristicPack keep a copy of `loaded` for the settling scan;
    // whoever rewrites `loaded` without changing loadedCount calls this.
    void loadedRewritten() { boxesCurrent_ = false; }

    // Room that only grows, as a route's; whoever adds packs or loads makes
    // room first, so that every array holds at least its count.
    void roomForPacks(int n) { growTo(packs, n); }
    void roomForLoads(int n) { growTo(loaded, n); }
    std::vector<Placement> packs;
    Placement& pack(int i) { return packs[static_cast<std::size_t>(i)]; }
    const Placement& pack(int i) const { return packs[static_cast<std::size_t>(i)]; }
    int16_t packCount = 0;
    std::vector<Placement> loaded;
    int16_t loadedCount = 0;
    Triple extent{0, 0, 0};
    Triple truck{0, 0, 0};
    int32_t penalty = 0;
    // Volumes are 64-bit: a large truck's load overflows 32 bits.
    int64_t volSum = 0;
    // The mass of the loaded packs; 0 when the world counts no masses.
    int64_t massSum = 0;
    // The stop of every pack's city on the route, by pack id (the depot 0, a
    // city off the route -1; in a one-pack world the ids are the cities);
    // room for the world's pack ids only when DELIVERY applies (with ROUTING
    // and PACKING).
    std::vector<int16_t> stops;

private:
    static void growTo(std::vector<Placement>& list, int n) {
        if (list.size() < static_cast<std::size_t>(n)) {
            list.resize(static_cast<std::size_t>(n));
        }
    }
    void load(const Placement& placement);
    // The packs in list order as loadByMass takes them: `each(pack, carried)`.
    template <typename Each> void eachByMass(Each each) const;
    // The same with several packs per city, a city at a time.
    template <typename Each> void eachCityByMass(Each each) const;
    // Whether the pack's mass keeps the load within the capacity: always
    // without masses.
    bool withinMass(const Placement& placement) const;
    // The heuristic's loop: each pack from `first` on at its best start, the
    // packs before it loaded or marked in `leftOut` already; then the packs
    // rewritten, the placed ones first.
    void placeFrom(int first, std::span<bool> leftOut);
    class CityLeftOut;
    // Whether the settled pack keeps the loading rules that are set.
    bool keepsRules(const Placement& placement) const;
    void refreshBoxes();
    bool boxesMatch() const { return boxesCurrent_ && boxes_.count() == loadedCount; }

    const World* world_;
    WorldBoxes boxes_;
    bool boxesCurrent_ = true;
};

} // namespace halvane
