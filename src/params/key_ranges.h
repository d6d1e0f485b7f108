#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace halvane {

// The whole numbers from lowest to highest.
struct Range {
    int32_t lowest;
    int32_t highest;

    friend bool operator==(const Range&, const Range&) = default;
};

struct KeyRange {
    std::string_view key;
    Range range;
};

// The setup keys with a range, and the range: a value outside it goes to the
// nearer bound in the key's setter. TruckSize's is that of each edge, which
// the setup file's reader clamps to and --set refuses beyond (its setter
// takes any edges).
inline constexpr std::array<KeyRange, 17> keyRanges{{
    {"Cities", {5, 128}},
    {"Trucks", {1, 4}},
    {"MaxIndividuals", {1, 128}},
    {"OrOpt", {0, 5}},
    {"TruckSize", {1, INT16_MAX}},
    {"Neighbours", {1, 127}},
    {"RuinSize", {1, 127}},
    {"SupportShare", {1, 100}},
    {"Fleet", {0, 1024}},
    {"Savings", {0, 1}},
    {"MassCheck", {0, 1}},
    {"Settled", {0, 1}},
    {"Diversity", {0, 30}},
    {"Focus", {0, 1}},
    {"ThreeOpt", {0, 1}},
    {"CargoVolume", {0, 1}},
    {"LoadingTree", {0, 10000}},
}};

// Nothing for a key whose setter takes every value of its type.
constexpr std::optional<Range> keyRange(std::string_view key) {
    const auto* k = std::find_if(keyRanges.begin(), keyRanges.end(),
                                 [&](const KeyRange& candidate) { return candidate.key == key; });
    return k == keyRanges.end() ? std::nullopt : std::optional<Range>(k->range);
}

// The range of a key that has one, at compile time: an unknown key does not compile.
consteval Range clampedRange(std::string_view key) {
    return keyRange(key).value();
}

} // namespace halvane
