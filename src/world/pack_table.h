#pragma once

#include "base/placement.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace halvane {

// The packs (items) of a world whose cities carry several, by pack id: pack i
// has id i, goes to city[i] and is one of the packs firstOf[c] ..
// firstOf[c + 1] - 1 of its city c, so a city's packs are consecutive. Empty
// in every other world, where each city carries its one pack `City::pack`,
// whose id is the city's number, and `City::mass`.
struct PackTable {
    std::vector<Placement> packs;
    std::vector<int16_t> city;
    std::vector<int32_t> mass;
    std::vector<uint8_t> fragile;
    // The index of the pack's type in typeNames (an imported file's names).
    std::vector<int16_t> type;
    std::vector<std::string> typeNames;
    // One entry per city and one more.
    std::vector<int32_t> firstOf;

    bool empty() const { return packs.empty(); }
    void clear() { *this = PackTable{}; }
    std::span<const Placement> packsOf(int16_t c) const {
        const auto first = static_cast<std::size_t>(firstOf[static_cast<std::size_t>(c)]);
        const auto end = static_cast<std::size_t>(firstOf[static_cast<std::size_t>(c) + 1]);
        return std::span<const Placement>(packs).subspan(first, end - first);
    }
};

} // namespace halvane
