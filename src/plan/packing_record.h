#pragma once

#include "plan/cargo.h"

#include <cstddef>
#include <cstring>
#include <type_traits>
#include <vector>

namespace halvane {

class BinaryReader;
class BinaryWriter;

// What a cargo's last packing in the evaluation started from (packs and
// truck) and what it left (loads, volume, mass, penalty, extent), kept whole. The
// packing is a function of what it starts from, so while both halves are as
// they were, packing again would leave what the cargo already holds. Nothing
// has to be told of a change: the comparison sees every one. Under DELIVERY
// the packs' stops are part of what the packing starts from.
class PackingRecord {
public:
    // The next packing is made in full.
    void forget() { kept_ = false; }

    bool matches(const Cargo& cargo) const {
        return kept_ && cargo.packCount == packCount_ && cargo.loadedCount == loadedCount_ &&
               cargo.truck == truck_ && cargo.extent == extent_ && cargo.volSum == volSum_ &&
               cargo.massSum == massSum_ && cargo.penalty == penalty_ &&
               sameList(packs_, cargo.packs, packCount_) &&
               sameList(loaded_, cargo.loaded, loadedCount_) && sameStops(cargo);
    }

    void keep(const Cargo& cargo) {
        packCount_ = cargo.packCount;
        loadedCount_ = cargo.loadedCount;
        truck_ = cargo.truck;
        extent_ = cargo.extent;
        volSum_ = cargo.volSum;
        massSum_ = cargo.massSum;
        penalty_ = cargo.penalty;
        packs_.assign(cargo.packs.begin(), cargo.packs.begin() + packCount_);
        loaded_.assign(cargo.loaded.begin(), cargo.loaded.begin() + loadedCount_);
        stops_.clear();
        if (!cargo.stops.empty()) {
            for (int i = 0; i < packCount_; ++i) {
                stops_.push_back(stopOf(cargo, i));
            }
        }
        kept_ = true;
    }

    void save(BinaryWriter& out) const;
    void load(BinaryReader& in);

private:
    // A placement has no padding, so equal lists are equal bytes, which
    // compare on vector lanes where field by field does not.
    static bool sameList(const std::vector<Placement>& kept, const std::vector<Placement>& list,
                         int16_t n) {
        static_assert(std::has_unique_object_representations_v<Placement>);
        return n == 0 || std::memcmp(kept.data(), list.data(),
                                     static_cast<std::size_t>(n) * sizeof(Placement)) == 0;
    }

    static int16_t stopOf(const Cargo& cargo, int i) {
        return cargo.stops[static_cast<std::size_t>(cargo.pack(i).id)];
    }

    bool sameStops(const Cargo& cargo) const {
        if (cargo.stops.empty()) {
            return stops_.empty();
        }
        if (stops_.size() != static_cast<std::size_t>(packCount_)) {
            return false;
        }
        for (int i = 0; i < packCount_; ++i) {
            if (stops_[static_cast<std::size_t>(i)] != stopOf(cargo, i)) {
                return false;
            }
        }
        return true;
    }

    std::vector<Placement> packs_;
    std::vector<Placement> loaded_;
    std::vector<int16_t> stops_;
    int16_t packCount_ = 0;
    int16_t loadedCount_ = 0;
    Triple truck_{};
    Triple extent_{};
    int64_t volSum_ = 0;
    int64_t massSum_ = 0;
    int32_t penalty_ = 0;
    bool kept_ = false;
};

} // namespace halvane
