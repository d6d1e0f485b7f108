#pragma once

#include <array>
#include <bitset>
#include <cstdint>

namespace halvane {

class World;

// For every city its nearest cities by the world's distances (ties by the
// lower number), nearest first. The granular moves link a city only to these.
class NeighbourLists {
public:
    static constexpr int maxCities = 128;

    NeighbourLists(const World& world, int count);

    int count() const { return count_; }
    int16_t neighbour(int16_t city, int k) const {
        return lists_[static_cast<std::size_t>(city)][static_cast<std::size_t>(k)];
    }
    // Whether b is one of a's nearest.
    bool near(int16_t a, int16_t b) const {
        return marks_[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)];
    }

private:
    int count_;
    std::array<std::array<int16_t, maxCities>, maxCities> lists_{};
    std::array<std::bitset<maxCities>, maxCities> marks_{};
};

} // namespace halvane
