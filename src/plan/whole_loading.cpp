#include "plan/whole_loading.h"

#include "plan/cargo.h"
#include "plan/load_rules.h"
#include "world/world.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>
#include <vector>

namespace halvane {

namespace {

// A pack to load: its id, stop and size with the two floor edges longest
// first (and all three so without UPRIGHT), so that the turns tried do not
// depend on how the pack was turned before.
struct Item {
    int16_t id;
    int16_t stop;
    Triple size;
    bool fragile;
    int32_t penalty;
};

int64_t baseArea(const Triple& s) {
    return int64_t{s.x} * s.y;
}

// The orders of the packs within one stop, tried in turn.
enum class Order { Volume, Base, Height, Length, Count };

// The ways of grouping the items: stop by stop with the fragile ones last
// in each stop, stop by stop, or all together (the unloading order is then
// kept by the positions alone).
enum class Grouping { SolidFirst, Stops, Together, Count };

bool before(const Item& a, const Item& b, Order order, Grouping grouping) {
    if (grouping != Grouping::Together && a.stop != b.stop) {
        return a.stop > b.stop;
    }
    const bool solidFirst = grouping == Grouping::SolidFirst;
    if (solidFirst && a.fragile != b.fragile) {
        return !a.fragile;
    }
    const auto key = [order](const Item& i) -> std::array<int64_t, 2> {
        switch (order) {
        case Order::Base:
            return {baseArea(i.size), i.size.z};
        case Order::Height:
            return {i.size.z, baseArea(i.size)};
        case Order::Length:
            return {i.size.x, volume(i.size)};
        default:
            return {volume(i.size), i.size.z};
        }
    };
    const auto ka = key(a);
    const auto kb = key(b);
    if (ka != kb) {
        return ka > kb;
    }
    return a.id < b.id;
}

// The ranking of the positions of one pack: the smallest key wins. Deep ones
// build walls from the front wall to the door, Side ones rows along a side
// wall, Low ones the floor first.
enum class Rank { Deep, DeepLow, Reach, Side, Low, LowSide, Count };

std::array<int32_t, 3> rankOf(const Placement& p, Rank rank) {
    switch (rank) {
    case Rank::DeepLow:
        return {p.location.x, p.location.y, p.location.z};
    case Rank::Reach:
        return {int32_t{p.location.x} + p.size.x, p.location.z, p.location.y};
    case Rank::Side:
        return {p.location.y, p.location.x, p.location.z};
    case Rank::Low:
        return {p.location.z, p.location.x, p.location.y};
    case Rank::LowSide:
        return {p.location.z, p.location.y, p.location.x};
    default:
        return {p.location.x, p.location.z, p.location.y};
    }
}

// A loaded pack's extent along each axis, widened to 32 bits for the tests
// that the search repeats at every point.
struct Box {
    std::array<int32_t, 3> lo;
    std::array<int32_t, 3> hi;
};

Box boxOf(const Placement& p) {
    return {{p.location.x, p.location.y, p.location.z},
            {int32_t{p.location.x} + p.size.x, int32_t{p.location.y} + p.size.y,
             int32_t{p.location.z} + p.size.z}};
}

bool overlaps(const Box& a, const Box& b) {
    return a.lo[0] < b.hi[0] && b.lo[0] < a.hi[0] && a.lo[1] < b.hi[1] && b.lo[1] < a.hi[1] &&
           a.lo[2] < b.hi[2] && b.lo[2] < a.hi[2];
}

// Pushes the point back along the axis until it meets a loaded pack's far
// face or the wall.
Triple projected(Triple point, int axis, std::span<const Box> loaded) {
    const std::array<int32_t, 3> at{point.x, point.y, point.z};
    const int a1 = axis == 0 ? 1 : 0;
    const int a2 = axis == 2 ? 1 : 2;
    int32_t reach = 0;
    for (const Box& b : loaded) {
        const int32_t far = b.hi[axis];
        if (far > at[axis] || far <= reach) {
            continue;
        }
        if (at[a1] >= b.lo[a1] && at[a1] < b.hi[a1] && at[a2] >= b.lo[a2] && at[a2] < b.hi[a2]) {
            reach = far;
        }
    }
    component(point, axis) = static_cast<int16_t>(reach);
    return point;
}

class Packer {
public:
    Packer(const Cargo& cargo, std::span<const Item> items)
        : cargo_(cargo), world_(cargo.world()), items_(items),
          turns_(world_.testFlags(flag::UPRIGHT) ? 2 : 6) {}

    // One attempt with the items in their order: the number of items loaded
    // before the first that finds no place (all of them when none).
    std::size_t run(Rank rank) {
        loaded_.clear();
        boxes_.clear();
        points_.assign(1, Triple{0, 0, 0});
        for (const Item& item : items_) {
            Placement best;
            bool found = false;
            std::array<int32_t, 3> bestRank{};
            placesOf(
                item, rank, [&](const std::array<int32_t, 3>& r) { return !found || r < bestRank; },
                [&](const Placement& candidate, const std::array<int32_t, 3>& r) {
                    best = candidate;
                    bestRank = r;
                    found = true;
                });
            if (!found) {
                return loaded_.size();
            }
            loaded_.push_back(best);
            boxes_.push_back(boxOf(best));
            addPoints(best);
        }
        return loaded_.size();
    }

    const std::vector<Placement>& loaded() const { return loaded_; }

    // A bounded depth-first search: at each step the next few items of the
    // stop being loaded, each at its few best positions, are tried in turn,
    // and a dead end takes back the last placements. True when some branch
    // loads every item within the budget of placements.
    bool tree(Rank rank, int width, int branches, int budget) {
        loaded_.clear();
        boxes_.clear();
        points_.assign(1, Triple{0, 0, 0});
        used_.assign(items_.size(), false);
        choices_.resize(items_.size());
        rank_ = rank;
        width_ = width;
        branches_ = branches;
        budget_ = budget;
        return descend();
    }

private:
    struct Choice {
        std::size_t item;
        Placement placement;
        std::array<int32_t, 3> rank;
    };

    // The item's best positions under the ranking, at most `branches_`, best first.
    void bestPlaces(std::size_t index, std::vector<Choice>& out) const {
        const std::size_t first = out.size();
        const auto full = [&] { return out.size() - first == static_cast<std::size_t>(branches_); };
        placesOf(
            items_[index], rank_,
            [&](const std::array<int32_t, 3>& r) { return !full() || r < out.back().rank; },
            [&](const Placement& candidate, const std::array<int32_t, 3>& r) {
                if (full()) {
                    out.pop_back();
                }
                auto at = out.begin() + static_cast<std::ptrdiff_t>(first);
                while (at != out.end() && at->rank <= r) {
                    ++at;
                }
                out.insert(at, Choice{index, candidate, r});
            });
    }

    // Each turn of the item at each extreme point, in that order, whose rank
    // `wanted` takes and that fits goes to `take`; the rank is asked first, as
    // it costs less than the fit.
    template <typename Wanted, typename Take>
    void placesOf(const Item& item, Rank rank, Wanted wanted, Take take) const {
        std::array<Triple, 6> turned;
        for (int turn = 0; turn < turns_; ++turn) {
            turned[static_cast<std::size_t>(turn)] = turnedSize(item.size, turn);
        }
        for (const Triple& point : points_) {
            for (int turn = 0; turn < turns_; ++turn) {
                Placement candidate;
                candidate.orientation = 0;
                candidate.id = item.id;
                candidate.location = point;
                candidate.size = turned[static_cast<std::size_t>(turn)];
                candidate.penalty = item.penalty;
                const std::array<int32_t, 3> r = rankOf(candidate, rank);
                if (wanted(r) && fits(candidate)) {
                    take(candidate, r);
                }
            }
        }
    }

    bool descend() {
        if (loaded_.size() == items_.size()) {
            return true;
        }
        // One list of choices per depth, kept from attempt to attempt.
        std::vector<Choice>& choices = choices_[loaded_.size()];
        choices.clear();
        int16_t stop = -1;
        int taken = 0;
        for (std::size_t i = 0; i < items_.size() && taken < width_; ++i) {
            if (used_[i]) {
                continue;
            }
            if (stop < 0) {
                stop = items_[i].stop;
            } else if (items_[i].stop != stop) {
                break;
            }
            bestPlaces(i, choices);
            ++taken;
        }
        for (const Choice& c : choices) {
            if (--budget_ < 0) {
                return false;
            }
            const std::size_t mark = points_.size();
            loaded_.push_back(c.placement);
            boxes_.push_back(boxOf(c.placement));
            used_[c.item] = true;
            addPoints(c.placement);
            if (descend()) {
                return true;
            }
            points_.resize(mark);
            loaded_.pop_back();
            boxes_.pop_back();
            used_[c.item] = false;
        }
        return false;
    }

    bool fits(const Placement& p) const {
        const Box box = boxOf(p);
        if (box.hi[0] > cargo_.truck.x || box.hi[1] > cargo_.truck.y ||
            box.hi[2] > cargo_.truck.z) {
            return false;
        }
        if (std::any_of(boxes_.begin(), boxes_.end(),
                        [&box](const Box& q) { return overlaps(box, q); })) {
            return false;
        }
        if (world_.testFlags(flag::SUPPORT) && !isSupported(p, loaded_, world_.getSupportShare())) {
            return false;
        }
        if (world_.testFlags(flag::FRAGILE) && !keepsFragility(p, loaded_, world_)) {
            return false;
        }
        return cargo_.stops.empty() || keepsDeliveryOrder(p, loaded_, cargo_.stops);
    }

    void addPoints(const Placement& p) {
        const std::span<const Box> boxes(boxes_);
        for (int axis = 0; axis < 3; ++axis) {
            Triple corner = p.location;
            component(corner, axis) =
                static_cast<int16_t>(component(p.location, axis) + component(p.size, axis));
            if (component(corner, axis) >= component(cargo_.truck, axis)) {
                continue;
            }
            addPoint(corner);
            for (int back = 0; back < 3; ++back) {
                if (back != axis) {
                    addPoint(projected(corner, back, boxes));
                }
            }
        }
    }

    void addPoint(const Triple& point) {
        if (std::find(points_.begin(), points_.end(), point) == points_.end()) {
            points_.push_back(point);
        }
    }

    const Cargo& cargo_;
    const World& world_;
    std::span<const Item> items_;
    int turns_;
    std::vector<Placement> loaded_;
    std::vector<Box> boxes_;
    std::vector<Triple> points_;
    std::vector<bool> used_;
    std::vector<std::vector<Choice>> choices_;
    Rank rank_ = Rank::Deep;
    int width_ = 1;
    int branches_ = 1;
    int budget_ = 0;
};

// What one loading found, by what it depends on.
struct Found {
    bool whole = false;
    std::vector<Placement> loads;
};

struct KeyHash {
    std::size_t operator()(const std::vector<int32_t>& key) const {
        uint64_t h = 1469598103934665603ULL;
        for (const int32_t v : key) {
            h = (h ^ static_cast<uint32_t>(v)) * 1099511628211ULL;
        }
        return static_cast<std::size_t>(h);
    }
};

using Key = std::vector<int32_t>;

// The loadings found, shared by every thread, so that a loading one thread
// found is not searched for again on another: the more threads, the more
// each would search otherwise. The keys are spread over shards, each behind
// its own lock, and a shard starts anew when full. A result is copied out
// under the lock, as another thread may empty the shard afterwards.
class KeptLoadings {
public:
    // Whether the key's loading is kept; if so, it is copied into `found`.
    bool find(const Key& key, std::size_t hash, Found& found) {
        Shard& shard = shardOf(hash);
        const std::shared_lock lock(shard.lock);
        const auto at = shard.loadings.find(key);
        if (at == shard.loadings.end()) {
            return false;
        }
        found.whole = at->second.whole;
        found.loads.assign(at->second.loads.begin(), at->second.loads.end());
        return true;
    }

    void keep(const Key& key, std::size_t hash, const Found& found) {
        Shard& shard = shardOf(hash);
        const std::unique_lock lock(shard.lock);
        if (shard.loadings.size() >= perShard) {
            shard.loadings.clear();
        }
        shard.loadings.emplace(key, found);
    }

private:
    // Enough loadings for the routes a run keeps meeting.
    static constexpr std::size_t shards = 64;
    static constexpr std::size_t perShard = (std::size_t{1} << 16) / shards;

    struct Shard {
        std::shared_mutex lock;
        std::unordered_map<Key, Found, KeyHash> loadings;
    };

    // The high bits pick the shard, the low ones the map's bucket.
    Shard& shardOf(std::size_t hash) { return shards_[(hash >> 58) % shards]; }

    std::array<Shard, shards> shards_;
};

// How often an attempt moves its stuck item forward and starts again.
constexpr int repairs = 3;
// When the first grouping's attempts all leave more items than this, the
// others are not tried.
constexpr std::size_t hopeless = 2;
// The tree search's choices at each step: the next few packs of the stop
// being loaded, each at its best few positions.
constexpr int treeWidth = 2;
constexpr int treeBranches = 2;
// The tree search runs only on a truck that the attempts above left at most
// this many items short.
constexpr std::size_t treeHopeless = 3;

Found search(const Cargo& cargo, std::vector<Item>& items) {
    Found found;
    Packer packer(cargo, items);
    thread_local std::vector<Item> sorted;
    std::size_t closest = 0;
    for (int grouping = 0; grouping < static_cast<int>(Grouping::Count) && !found.whole;
         ++grouping) {
        // Past the first grouping only a truck that came close is worth it.
        if (grouping > 0 && closest + hopeless < items.size()) {
            break;
        }
        const bool together = static_cast<Grouping>(grouping) == Grouping::Together;
        for (int order = 0; order < static_cast<int>(Order::Count) && !found.whole; ++order) {
            std::sort(items.begin(), items.end(), [&](const Item& a, const Item& b) {
                return before(a, b, static_cast<Order>(order), static_cast<Grouping>(grouping));
            });
            sorted = items;
            for (int rank = 0; rank < static_cast<int>(Rank::Count) && !found.whole; ++rank) {
                items = sorted;
                // The item that found no place goes first among its stop's,
                // as long as that moves it.
                for (int tries = 0; tries < repairs && !found.whole; ++tries) {
                    const std::size_t stuck = packer.run(static_cast<Rank>(rank));
                    found.whole = stuck == items.size();
                    closest = std::max(closest, stuck);
                    std::size_t first = stuck;
                    while (!found.whole && first > 0 &&
                           (together || items[first - 1].stop == items[stuck].stop)) {
                        --first;
                    }
                    if (found.whole || first == stuck) {
                        break;
                    }
                    std::rotate(items.begin() + static_cast<std::ptrdiff_t>(first),
                                items.begin() + static_cast<std::ptrdiff_t>(stuck),
                                items.begin() + static_cast<std::ptrdiff_t>(stuck) + 1);
                }
            }
        }
    }
    // A truck that came close may still load with other choices earlier on:
    // the bounded tree search, stop by stop with the largest items first.
    const int budget = cargo.world().getLoadingTree();
    if (!found.whole && budget > 0 && closest + treeHopeless >= items.size()) {
        std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
            return before(a, b, Order::Volume, Grouping::SolidFirst);
        });
        for (int rank = 0; rank < static_cast<int>(Rank::Count) && !found.whole; ++rank) {
            found.whole = packer.tree(static_cast<Rank>(rank), treeWidth, treeBranches, budget);
        }
    }
    if (found.whole) {
        found.loads = packer.loaded();
    }
    return found;
}

} // namespace

std::span<const Placement> loadWhole(const Cargo& cargo) {
    const World& world = cargo.world();
    thread_local std::vector<Item> items;
    items.clear();
    int64_t mass = 0;
    int64_t room = volume(cargo.truck);
    const bool upright = world.testFlags(flag::UPRIGHT);
    for (int i = 0; i < cargo.packCount; ++i) {
        const int16_t id = cargo.pack(i).id;
        const int16_t stop =
            cargo.stops.empty() ? int16_t{0} : cargo.stops[static_cast<std::size_t>(id)];
        if (stop < 0) {
            return {};
        }
        Triple s = world.items.packs[static_cast<std::size_t>(id)].size;
        if (s.x < s.y) {
            std::swap(s.x, s.y);
        }
        if (!upright) {
            if (s.y < s.z) {
                std::swap(s.y, s.z);
            }
            if (s.x < s.y) {
                std::swap(s.x, s.y);
            }
        }
        items.push_back({id, stop, s, world.fragile(id), cargo.pack(i).penalty});
        room -= volume(s);
        mass += world.countsMass() ? world.massOf(id) : 0;
    }
    if ((world.countsMass() && mass > world.massCapacity) || room < 0) {
        return {};
    }
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return a.stop != b.stop ? a.stop > b.stop : a.id < b.id;
    });
    thread_local Key key;
    key.assign({cargo.truck.x, cargo.truck.y, cargo.truck.z, static_cast<int32_t>(world.getFlags()),
                world.getSupportShare(), world.getLoadingTree()});
    for (const Item& item : items) {
        key.insert(key.end(), {item.id, item.stop, item.size.x, item.size.y, item.size.z,
                               item.fragile ? 1 : 0, item.penalty});
    }
    static KeptLoadings kept;
    thread_local Found found;
    const std::size_t hash = KeyHash{}(key);
    if (!kept.find(key, hash, found)) {
        found = search(cargo, items);
        kept.keep(key, hash, found);
    }
    if (!found.whole) {
        return {};
    }
    return found.loads;
}

} // namespace halvane
