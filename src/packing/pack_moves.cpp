#include "packing/pack_moves.h"

#include "base/thread_scratch.h"
#include "plan/individual.h"
#include "plan/load_rules.h"
#include "plan/loaded_boxes.h"
#include "plan/scratch_pair.h"
#include "plan/tour.h"
#include "world/world.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace halvane {

namespace {

class PackMoves {
public:
    explicit PackMoves(Individual& individual)
        : plan_(individual), world_(individual.world()), trucks_(individual.tourCount()),
          scratch_(individual), words_((static_cast<std::size_t>(world_.packIdCount()) + 63) / 64),
          boxes_(threadBoxes(world_.packIdCount())),
          cityBoxes_(threadCityBoxes(world_.packIdCount())), boxList_(threadBoxList()),
          loaded_(threadScratch<struct LoadedBits, uint64_t>(static_cast<std::size_t>(trucks_) *
                                                             words_)) {}

    void run() {
        for (int t = 0; t < trucks_; ++t) {
            scratch_.measure(t);
            measureLoads(t);
        }
        bool moved = true;
        const bool several = world_.severalPacks();
        while (moved) {
            moved = scratch_.eachPair([this, several](int a, int b) {
                if (several) {
                    return relocateCities(a, b);
                }
                const bool relocated = relocate(a, b);
                return exchange(a, b) || relocated;
            });
        }
    }

private:
    // Which packs the evaluated truck loaded.
    void measureLoads(int t) {
        const std::span<uint64_t> bits =
            loaded_.subspan(static_cast<std::size_t>(t) * words_, words_);
        std::fill(bits.begin(), bits.end(), uint64_t{0});
        const Tour& tour = plan_.tour(t);
        for (int i = 0; i < tour.loadedCount; ++i) {
            const auto id = static_cast<std::size_t>(tour.loaded[static_cast<std::size_t>(i)].id);
            bits[id / 64] |= uint64_t{1} << (id % 64);
        }
    }

    bool isLoaded(int t, int16_t id) const {
        const auto bit = static_cast<std::size_t>(id);
        return ((loaded_[static_cast<std::size_t>(t) * words_ + bit / 64] >> (bit % 64)) & 1U) != 0;
    }

    // The scratch boxes of the thread, of each kind, whose room stays from plan to plan.
    static WorldBoxes& threadBoxes(int cities) {
        thread_local WorldBoxes small(InlineLanes::room);
        thread_local WorldBoxes large(InlineLanes::room + 1);
        return cities <= InlineLanes::room ? small : large;
    }
    static WorldBoxes& threadCityBoxes(int packs) {
        thread_local WorldBoxes small(InlineLanes::room);
        thread_local WorldBoxes large(InlineLanes::room + 1);
        return packs <= InlineLanes::room ? small : large;
    }
    static std::vector<Placement>& threadBoxList() {
        thread_local std::vector<Placement> list;
        return list;
    }

    // Whether truck t's load leaves room for pack `id`'s mass once `freed`
    // of it is unloaded: always without masses.
    bool massRoom(int t, int16_t id, int32_t freed) const {
        return !world_.countsMass() ||
               plan_.tour(t).massSum - freed + world_.massOf(id) <= world_.massCapacity;
    }

    // The pack turned by `orientation` and put in the truck's far corner, from
    // where settling slides it into the first gap towards the origin; a
    // negative orientation leaves the pack as it is.
    Placement startFor(const Placement& pack, int16_t orientation) const {
        if (orientation < 0) {
            return pack;
        }
        Placement turned = pack;
        turned.orientation = orientation;
        applyOrientation(turned);
        const Triple& truck = world_.getTruckSize();
        turned.location = {static_cast<int16_t>(std::max(0, truck.x - turned.size.x)),
                           static_cast<int16_t>(std::max(0, truck.y - turned.size.y)),
                           static_cast<int16_t>(std::max(0, truck.z - turned.size.z))};
        return turned;
    }

    // Removes the city of a one-pack world and its pack.
    static void removeOne(Tour& tour, int16_t city) {
        Placement pack;
        tour.removeCity(city, std::span<Placement>(&pack, 1));
    }

    // Keeps the scratch tours as trucks a and b when they are better.
    bool keepIfBetter(int a, int b) {
        if (!scratch_.tryKeep()) {
            return false;
        }
        measureLoads(a);
        measureLoads(b);
        return true;
    }

    // The loaded packs of truck t but the one numbered `without`.
    void loadBoxes(WorldBoxes& boxes, int t, int16_t without) {
        boxes.clear();
        boxList_.clear();
        const Tour& tour = plan_.tour(t);
        for (int i = 0; i < tour.loadedCount; ++i) {
            const Placement& box = tour.loaded[static_cast<std::size_t>(i)];
            if (box.id != without) {
                boxes.append(box);
                boxList_.push_back(box);
            }
        }
    }

    // Whether the placement, started where it is, settles inside the truck
    // among the boxes (and rests on them as SUPPORT and FRAGILE ask: packing
    // the truck again would turn it down anyway, at far greater cost).
    bool fits(const WorldBoxes& boxes, Placement placement, const Triple& truck) const {
        if (!boxes.settle(placement)) {
            return false;
        }
        return int32_t{placement.location.x} + placement.size.x <= truck.x &&
               int32_t{placement.location.y} + placement.size.y <= truck.y &&
               int32_t{placement.location.z} + placement.size.z <= truck.z &&
               (!world_.testFlags(flag::SUPPORT) ||
                isSupported(placement, boxList_, world_.getSupportShare())) &&
               (!world_.testFlags(flag::FRAGILE) || keepsFragility(placement, boxList_, world_));
    }

    // The first orientation in which the pack fits among the boxes of truck
    // t (-1 for none), of those UPRIGHT allows.
    int16_t fittingTurn(const WorldBoxes& boxes, int t, const Placement& pack) const {
        const int16_t turns = flag::orientationCount(world_.getFlags());
        for (int16_t o = 0; o < turns; ++o) {
            if (fits(boxes, startFor(pack, o), plan_.tour(t).truck)) {
                return o;
            }
        }
        return -1;
    }

    // Packs of a left behind into b, where they fit loaded last.
    bool relocate(int a, int b) {
        bool moved = false;
        const int least =
            world_.testFlags(flag::ROUTING) ? 1 + Individual::leastCitiesPerTour(world_) : 1;
        loadBoxes(boxes_, b, -1);
        for (int i = 0; i < plan_.tour(a).packCount && plan_.tour(a).packCount > least; ++i) {
            const Placement pack = plan_.tour(a).pack(i);
            if (pack.id == 0 || isLoaded(a, pack.id) || !massRoom(b, pack.id, 0)) {
                continue;
            }
            const int16_t turn = fittingTurn(boxes_, b, pack);
            if (turn < 0) {
                continue;
            }
            scratch_.begin(a, b);
            removeOne(scratch_.first(), pack.id);
            scratch_.second().take(startFor(pack, turn));
            if (keepIfBetter(a, b)) {
                moved = true;
                --i; // the next pack has moved up into this slot
                loadBoxes(boxes_, b, -1);
            }
        }
        return moved;
    }

    // A pack of a left behind for a smaller pack loaded in b, where the first
    // fits once the second is out.
    bool exchange(int a, int b) {
        bool moved = false;
        for (int i = 0; i < plan_.tour(a).packCount; ++i) {
            const Placement left = plan_.tour(a).pack(i);
            if (left.id == 0 || isLoaded(a, left.id)) {
                continue;
            }
            for (int j = 0; j < plan_.tour(b).packCount; ++j) {
                const Placement taken = plan_.tour(b).pack(j);
                if (taken.id == 0 || !isLoaded(b, taken.id) ||
                    volume(taken.size) >= volume(left.size) ||
                    !massRoom(b, left.id, world_.massOf(taken.id))) {
                    continue;
                }
                loadBoxes(boxes_, b, taken.id);
                const int16_t turn = fittingTurn(boxes_, b, left);
                if (turn < 0) {
                    continue;
                }
                scratch_.begin(a, b);
                removeOne(scratch_.first(), left.id);
                removeOne(scratch_.second(), taken.id);
                scratch_.second().take(startFor(left, turn));
                scratch_.first().take(startFor(taken, 0));
                if (keepIfBetter(a, b)) {
                    moved = true;
                    break;
                }
            }
        }
        return moved;
    }

    // With several packs per city: the cities of a left behind into b, each
    // with all its packs, where they all fit loaded last.
    bool relocateCities(int a, int b) {
        bool moved = false;
        const int least =
            world_.testFlags(flag::ROUTING) ? Individual::leastCitiesPerTour(world_) : 0;
        const std::span<bool> tried = threadScratch<struct TriedCity, bool>(world_.cities.size());
        const auto clearTried = [&] {
            const Tour& from = plan_.tour(a);
            for (int i = 0; i < from.packCount; ++i) {
                tried[static_cast<std::size_t>(world_.cityOf(from.pack(i).id))] = false;
            }
        };
        clearTried();
        int cities = citiesOf(a, tried);
        clearTried();
        loadBoxes(boxes_, b, -1);
        for (int i = 0; i < plan_.tour(a).packCount && cities > least; ++i) {
            const int16_t city = world_.cityOf(plan_.tour(a).pack(i).id);
            if (city == 0 || tried[static_cast<std::size_t>(city)]) {
                continue;
            }
            tried[static_cast<std::size_t>(city)] = true;
            const std::span<const Placement> packs = turnsFor(a, b, city);
            if (packs.empty()) {
                continue;
            }
            scratch_.begin(a, b);
            moving_.resize(world_.packsOf(city).size());
            scratch_.first().removeCity(city, moving_);
            for (const Placement& p : packs) {
                scratch_.second().take(p);
            }
            if (keepIfBetter(a, b)) {
                moved = true;
                --cities;
                i = -1; // packs of cities not tried yet may have moved up past i
                loadBoxes(boxes_, b, -1);
            }
        }
        return moved;
    }

    // The cities but the depot whose packs truck t holds; marks them in `seen`.
    int citiesOf(int t, std::span<bool> seen) const {
        const Tour& tour = plan_.tour(t);
        int n = 0;
        for (int i = 0; i < tour.packCount; ++i) {
            const auto city = static_cast<std::size_t>(world_.cityOf(tour.pack(i).id));
            n += city != 0 && !seen[city] ? 1 : 0;
            seen[city] = true;
        }
        return n;
    }

    // The city's packs in truck a, none of them loaded, each turned and
    // started so that it fits in b among b's loads and the city's packs
    // before it; empty when one does not fit or their mass does not.
    std::span<const Placement> turnsFor(int a, int b, int16_t city) {
        const Tour& from = plan_.tour(a);
        turned_.clear();
        int32_t mass = 0;
        for (int i = 0; i < from.packCount; ++i) {
            const Placement& pack = from.pack(i);
            if (world_.cityOf(pack.id) != city) {
                continue;
            }
            if (isLoaded(a, pack.id)) {
                return {};
            }
            mass += world_.countsMass() ? world_.massOf(pack.id) : 0;
            turned_.emplace_back(pack);
        }
        if (world_.countsMass() && plan_.tour(b).massSum + mass > world_.massCapacity) {
            return {};
        }
        cityBoxes_ = boxes_;
        const std::size_t listed = boxList_.size();
        bool fit = true;
        for (Placement& pack : turned_) {
            const int16_t turn = fittingTurn(cityBoxes_, b, pack);
            fit = turn >= 0;
            if (!fit) {
                break;
            }
            pack = startFor(pack, turn);
            Placement settled = pack;
            cityBoxes_.settle(settled);
            cityBoxes_.append(settled);
            boxList_.emplace_back(settled);
        }
        boxList_.resize(listed);
        return fit ? std::span<const Placement>(turned_) : std::span<const Placement>();
    }

    Individual& plan_;
    const World& world_;
    int trucks_;
    ScratchPair scratch_;
    std::vector<Placement> moving_;
    std::vector<Placement> turned_;
    // A row of bits by pack per truck: which packs it loaded.
    std::size_t words_;
    WorldBoxes& boxes_;
    // Truck b's boxes and the packs of a city fitted among them so far.
    WorldBoxes& cityBoxes_;
    std::vector<Placement>& boxList_; // the same boxes, for the rules
    std::span<uint64_t> loaded_;
};

} // namespace

void packMoveStep(Individual& individual) {
    if (individual.tourCount() < 2) {
        return;
    }
    PackMoves(individual).run();
}

} // namespace halvane
