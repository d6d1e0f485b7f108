#include "packing/space_pack.h"

#include "base/thread_scratch.h"
#include "packing/maximal_spaces.h"
#include "plan/cargo.h"
#include "plan/individual.h"
#include "plan/load_rules.h"
#include "plan/loaded_boxes.h"
#include "plan/tour.h"
#include "world/world.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <span>
#include <vector>

namespace halvane {

namespace {

// How a space chooses among the packs that fit it.
enum class Fit {
    // The largest pack; of equal ones the turn that leaves the thinnest gap.
    Volume,
    // The turn that leaves the thinnest gap along some axis; of equal gaps
    // the largest pack.
    Snug,
    // The turn that leaves the least of its two thinnest gaps summed; of
    // equal sums the largest pack.
    SnugTwo,
};

// Which space a truck fills next, by its near corner.
enum class Corner {
    // The corner's coordinates sorted: nearest the truck's corner first.
    Nearest,
    // Lowest first, then nearest the front wall: the floor fills first.
    Floor,
    // Nearest the front wall first, then lowest: walls across the truck.
    Wall,
};

struct Rule {
    Fit fit;
    Corner corner;
    // Each truck fills in turn, or every truck takes one pack a round.
    bool roundRobin;
};

constexpr std::array<Rule, 18> rules{{
    {Fit::Volume, Corner::Nearest, false},
    {Fit::Snug, Corner::Nearest, false},
    {Fit::SnugTwo, Corner::Nearest, false},
    {Fit::Volume, Corner::Floor, false},
    {Fit::Snug, Corner::Floor, false},
    {Fit::SnugTwo, Corner::Floor, false},
    {Fit::Volume, Corner::Wall, false},
    {Fit::Snug, Corner::Wall, false},
    {Fit::SnugTwo, Corner::Wall, false},
    {Fit::Volume, Corner::Nearest, true},
    {Fit::Snug, Corner::Nearest, true},
    {Fit::SnugTwo, Corner::Nearest, true},
    {Fit::Volume, Corner::Floor, true},
    {Fit::Snug, Corner::Floor, true},
    {Fit::SnugTwo, Corner::Floor, true},
    {Fit::Volume, Corner::Wall, true},
    {Fit::Snug, Corner::Wall, true},
    {Fit::SnugTwo, Corner::Wall, true},
}};

struct Item {
    Placement pack;
    int home = 0;
    // Whether any truck may load it; otherwise only its home truck.
    bool anywhere = false;
};

bool hasNegativeEdge(const Triple& t) {
    return t.x < 0 || t.y < 0 || t.z < 0;
}

bool insideTruck(const Placement& p, const Triple& truck) {
    for (int axis = 0; axis < 3; ++axis) {
        const int32_t start = component(p.location, axis);
        if (start < 0 || start + component(p.size, axis) > component(truck, axis)) {
            return false;
        }
    }
    return true;
}

// The distinct turns of a pack among the first `codes` orientation codes,
// each with its size turned and orientation 0.
int turnsOf(const Placement& pack, int16_t codes, std::array<Placement, 6>& turns) {
    int n = 0;
    for (int16_t o = 0; o < codes; ++o) {
        Placement turned = pack;
        turned.orientation = o;
        applyOrientation(turned);
        const bool seen = std::any_of(turns.begin(), turns.begin() + n,
                                      [&](const Placement& t) { return t.size == turned.size; });
        if (!seen) {
            turns[static_cast<std::size_t>(n++)] = turned;
        }
    }
    return n;
}

// One truck while it is filled.
struct TruckLoad {
    explicit TruckLoad(int cities) : boxes(cities) {}
    Triple truck{};
    MaximalSpaces spaces;
    WorldBoxes boxes;
    std::vector<Placement> loaded;
    std::vector<int> items; // the item of each load
    int64_t mass = 0;
};

// A candidate of a space: lower keys are better.
struct Choice {
    int item = -1;
    Placement turned;
    int64_t first = std::numeric_limits<int64_t>::max();
    int64_t second = std::numeric_limits<int64_t>::max();

    bool beats(const Choice& other) const {
        return first != other.first ? first < other.first : second < other.second;
    }
};

class SpacePacker {
public:
    explicit SpacePacker(Individual& plan)
        : plan_(plan), world_(plan.world()), trucks_(plan.tourCount()),
          support_(world_.testFlags(flag::SUPPORT)), fragility_(world_.testFlags(flag::FRAGILE)),
          masses_(world_.countsMass()),
          loads_(static_cast<std::size_t>(trucks_), TruckLoad(world_.packIdCount())) {
        // A city's packs go together, so with several a pack stays in its truck.
        const bool pooled = !world_.testFlags(flag::ROUTING) && !world_.severalPacks();
        for (int t = 0; t < trucks_; ++t) {
            const Tour& tour = plan.tour(t);
            for (int i = 0; i < tour.packCount; ++i) {
                const Placement& pack = tour.pack(i);
                items_.push_back(Item{pack, t, pooled && pack.id != 0});
            }
        }
        const int16_t codes = flag::orientationCount(world_.getFlags());
        for (const Item& item : items_) {
            turnCount_.push_back(turnsOf(item.pack, codes, turns_.emplace_back()));
        }
    }

    void run() {
        // A fill that leaves nothing behind cannot be beaten.
        for (const Rule& rule : rules) {
            clear();
            fill(rule);
            if (keepIfBest()) {
                write();
                return;
            }
        }
        // The later half, then the last quarter, of the best fill so far is
        // made again by every rule, so that the packs left behind can change
        // while the first loads stay.
        for (const std::size_t keptQuarters : {2u, 3u}) {
            if (refill(keptQuarters)) {
                break;
            }
        }
        write();
    }

private:
    // Fills again by every rule after the first keptQuarters quarters of the
    // best fill's loads of each truck; true when a fill leaves nothing behind.
    bool refill(std::size_t keptQuarters) {
        for (const Rule& rule : rules) {
            clear();
            for (int t = 0; t < trucks_; ++t) {
                const auto& items = bestItems_[static_cast<std::size_t>(t)];
                const auto& loads = bestLoads_[static_cast<std::size_t>(t)];
                for (std::size_t k = 0; k < (keptQuarters * items.size() + 3) / 4; ++k) {
                    reload(t, static_cast<std::size_t>(items[k]), loads[k]);
                }
            }
            fill(rule);
            if (keepIfBest()) {
                return true;
            }
        }
        return false;
    }

    // With masses a pack that would take truck t past the capacity waits:
    // the load only grows, so it stays out of that truck for the fill.
    bool eligible(std::size_t i, int t) const {
        return !placed_[i] && (items_[i].anywhere || items_[i].home == t) &&
               !hasNegativeEdge(items_[i].pack.size) && (!masses_ || withinMass(i, t));
    }

    bool withinMass(std::size_t i, int t) const {
        return loads_[static_cast<std::size_t>(t)].mass + world_.massOf(items_[i].pack.id) <=
               world_.massCapacity;
    }

    // Keeps the fill when it leaves less penalty behind than the best; true
    // when it leaves no pack behind.
    bool keepIfBest() {
        const int64_t left = leftPenalty();
        if (left < best_) {
            best_ = left;
            bestLoads_.clear();
            bestItems_.clear();
            for (const TruckLoad& load : loads_) {
                bestLoads_.push_back(load.loaded);
                bestItems_.push_back(load.items);
            }
        }
        return std::all_of(placed_.begin(), placed_.end(), [](bool placed) { return placed; });
    }

    void clear() {
        placed_.assign(items_.size(), false);
        narrowest_ = 0;
        for (int t = 0; t < trucks_; ++t) {
            TruckLoad& load = loads_[static_cast<std::size_t>(t)];
            load.truck = plan_.tour(t).truck;
            load.spaces.reset(load.truck);
            load.boxes.clear();
            load.loaded.clear();
            load.items.clear();
            load.mass = 0;
        }
    }

    // Loads a settled placement (of an earlier fill, or a new one); the
    // spaces keep only parts at least `narrowest` wide.
    void reload(int t, std::size_t i, const Placement& p, int32_t narrowest = 0) {
        TruckLoad& load = loads_[static_cast<std::size_t>(t)];
        load.boxes.append(p);
        load.loaded.push_back(p);
        load.items.push_back(static_cast<int>(i));
        load.spaces.occupy(p, narrowest);
        load.mass += world_.massOf(items_[i].pack.id);
        placed_[i] = true;
    }

    // Fills the trucks from where they are; a truck without loads first takes
    // its packs without volume.
    void fill(const Rule& rule) {
        for (int t = 0; t < trucks_; ++t) {
            if (loads_[static_cast<std::size_t>(t)].loaded.empty()) {
                loadEmptyPacks(t);
            }
        }
        if (rule.roundRobin) {
            std::vector<bool> open(static_cast<std::size_t>(trucks_), true);
            bool any = true;
            while (any) {
                any = false;
                for (int t = 0; t < trucks_; ++t) {
                    if (open[static_cast<std::size_t>(t)]) {
                        open[static_cast<std::size_t>(t)] = step(t, rule);
                        any = any || open[static_cast<std::size_t>(t)];
                    }
                }
            }
        } else {
            for (int t = 0; t < trucks_; ++t) {
                while (step(t, rule)) {
                }
            }
        }
    }

    // Packs without volume take no room: they go first, at the origin.
    void loadEmptyPacks(int t) {
        for (std::size_t i = 0; i < items_.size(); ++i) {
            const Triple& s = items_[i].pack.size;
            if (!eligible(i, t) || volume(s) != 0) {
                continue;
            }
            Placement p = turns_[i][0];
            p.location = {0, 0, 0};
            tryLoad(t, i, p);
        }
    }

    // Settles the placement, checks it and loads it; false when it is refused.
    bool tryLoad(int t, std::size_t i, Placement p) {
        TruckLoad& load = loads_[static_cast<std::size_t>(t)];
        if (!load.boxes.settle(p) || !insideTruck(p, load.truck)) {
            return false;
        }
        if (support_ && !isSupported(p, load.loaded, world_.getSupportShare())) {
            return false;
        }
        if (fragility_ && !keepsFragility(p, load.loaded, world_)) {
            return false;
        }
        reload(t, i, p, narrowest_);
        return true;
    }

    // The space whose near corner lies closest to the truck's, by its
    // coordinates sorted; of equal ones the larger, then the first.
    static std::size_t nearestSpace(const std::vector<MaximalSpaces::Space>& spaces,
                                    Corner corner) {
        std::size_t best = 0;
        auto key = [corner](const MaximalSpaces::Space& s) {
            std::array<int32_t, 3> k = s.lo;
            if (corner == Corner::Nearest) {
                std::sort(k.begin(), k.end());
            } else if (corner == Corner::Floor) {
                k = {s.lo[2], s.lo[0], s.lo[1]};
            }
            return k;
        };
        auto bestKey = key(spaces[0]);
        for (std::size_t k = 1; k < spaces.size(); ++k) {
            const auto kk = key(spaces[k]);
            if (kk < bestKey || (kk == bestKey && spaces[k].volume() > spaces[best].volume())) {
                best = k;
                bestKey = kk;
            }
        }
        return best;
    }

    // Calls take(choice) for every turn of every pack that fits the space,
    // packs in list order, each pack's turns in order.
    template <typename Take>
    void forEachChoice(int t, const MaximalSpaces::Space& space, Fit fit, Take take) const {
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (!eligible(i, t)) {
                continue;
            }
            for (int k = 0; k < turnCount_[i]; ++k) {
                const Placement& turned = turns_[i][static_cast<std::size_t>(k)];
                std::array<int32_t, 3> gaps{};
                bool fits = true;
                for (int axis = 0; axis < 3 && fits; ++axis) {
                    gaps[static_cast<std::size_t>(axis)] =
                        space.edge(axis) - component(turned.size, axis);
                    fits = gaps[static_cast<std::size_t>(axis)] >= 0;
                }
                if (!fits) {
                    continue;
                }
                std::sort(gaps.begin(), gaps.end());
                const int64_t gap = fit == Fit::SnugTwo ? int64_t{gaps[0]} + gaps[1] : gaps[0];
                const int64_t v = volume(turned.size);
                take(Choice{static_cast<int>(i), turned, fit == Fit::Volume ? -v : gap,
                            fit == Fit::Volume ? gap : -v});
            }
        }
    }

    // Settles and loads the choice at the space's near corner.
    bool tryChoice(int t, const MaximalSpaces::Space& space, const Choice& c) {
        Placement p = c.turned;
        p.location = {static_cast<int16_t>(space.lo[0]), static_cast<int16_t>(space.lo[1]),
                      static_cast<int16_t>(space.lo[2])};
        return tryLoad(t, static_cast<std::size_t>(c.item), p);
    }

    // One load into truck t; false when nothing more fits.
    bool step(int t, const Rule& rule) {
        TruckLoad& load = loads_[static_cast<std::size_t>(t)];
        // Of equal keys the earlier pack, and of its turns the first.
        auto better = [](const Choice& a, const Choice& b) {
            return a.beats(b) || (!b.beats(a) && a.item < b.item);
        };
        while (true) {
            int32_t narrowest = std::numeric_limits<int32_t>::max();
            for (std::size_t i = 0; i < items_.size(); ++i) {
                if (eligible(i, t)) {
                    const Triple& s = items_[i].pack.size;
                    narrowest = std::min({narrowest, int32_t{s.x}, int32_t{s.y}, int32_t{s.z}});
                }
            }
            if (narrowest == std::numeric_limits<int32_t>::max()) {
                return false;
            }
            load.spaces.dropNarrowerThan(narrowest);
            narrowest_ = narrowest;
            if (load.spaces.spaces().empty()) {
                return false;
            }
            const std::size_t s = nearestSpace(load.spaces.spaces(), rule.corner);
            const MaximalSpaces::Space space = load.spaces.spaces()[s];
            // The best choice mostly loads; the others are listed and sorted
            // only when a loading rule refuses it.
            Choice best;
            forEachChoice(t, space, rule.fit, [&](const Choice& c) {
                if (best.item < 0 || better(c, best)) {
                    best = c;
                }
            });
            if (best.item >= 0) {
                if (tryChoice(t, space, best)) {
                    return true;
                }
                choices_.clear();
                forEachChoice(t, space, rule.fit, [&](const Choice& c) { choices_.push_back(c); });
                std::stable_sort(choices_.begin(), choices_.end(), better);
                for (std::size_t k = 1; k < choices_.size(); ++k) {
                    if (tryChoice(t, space, choices_[k])) {
                        return true;
                    }
                }
            }
            load.spaces.drop(s);
        }
    }

    // With several packs per city a city with a pack left behind leaves all
    // of them behind.
    int64_t leftPenalty() const {
        int64_t sum = 0;
        if (world_.severalPacks()) {
            const std::span<bool> left =
                threadScratch<struct SpaceLeftCity, bool>(world_.cities.size());
            for (const Item& item : items_) {
                left[static_cast<std::size_t>(world_.cityOf(item.pack.id))] = false;
            }
            for (std::size_t i = 0; i < items_.size(); ++i) {
                left[static_cast<std::size_t>(world_.cityOf(items_[i].pack.id))] |= !placed_[i];
            }
            for (const Item& item : items_) {
                sum += left[static_cast<std::size_t>(world_.cityOf(item.pack.id))]
                           ? item.pack.penalty
                           : 0;
            }
            return sum;
        }
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (!placed_[i]) {
                sum += items_[i].pack.penalty;
            }
        }
        return sum;
    }

    // The best fill into the plan's trucks.
    void write() {
        std::vector<bool> placed(items_.size(), false);
        for (const auto& items : bestItems_) {
            for (const int i : items) {
                placed[static_cast<std::size_t>(i)] = true;
            }
        }
        for (int t = 0; t < trucks_; ++t) {
            Tour& tour = plan_.tour(t);
            const auto& loaded = bestLoads_[static_cast<std::size_t>(t)];
            tour.roomForPacks(static_cast<int>(items_.size()));
            int n = 0;
            for (const Placement& p : loaded) {
                tour.pack(n++) = p;
            }
            for (std::size_t i = 0; i < items_.size(); ++i) {
                if (!placed[i] && items_[i].home == t) {
                    tour.pack(n++) = items_[i].pack;
                }
            }
            tour.packCount = static_cast<int16_t>(n);
        }
    }

    Individual& plan_;
    const World& world_;
    int trucks_;
    bool support_;
    bool fragility_;
    bool masses_;
    std::vector<Item> items_;
    std::vector<std::array<Placement, 6>> turns_;
    std::vector<int> turnCount_;
    std::vector<TruckLoad> loads_;
    std::vector<bool> placed_;
    std::vector<Choice> choices_;
    // The narrowest edge of a pack the truck being filled may still load.
    int32_t narrowest_ = 0;
    int64_t best_ = std::numeric_limits<int64_t>::max();
    std::vector<std::vector<Placement>> bestLoads_;
    std::vector<std::vector<int>> bestItems_;
};

} // namespace

bool spacePackApplies(uint32_t flags) {
    return (flags & flag::MAXSPACE) != 0 && (flags & flag::PACKING) != 0 && !deliveryApplies(flags);
}

void spacePack(Individual& individual) {
    SpacePacker(individual).run();
}

} // namespace halvane
