#pragma once

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>

namespace halvane::test {

// A loaded box of a loading plan file, in the file's own numbers: its corner
// nearest the origin and its turned size.
struct PlanBox {
    std::array<long, 3> at;
    std::array<long, 3> size;

    long end(int axis) const { return at[axis] + size[axis]; }
};

// The box of one entry of a truck's "loaded" list.
inline PlanBox planBox(const nlohmann::json& pack) {
    PlanBox box{};
    for (int axis = 0; axis < 3; ++axis) {
        box.at[axis] = pack.at("position").at(axis).get<long>();
        box.size[axis] = pack.at("size").at(axis).get<long>();
    }
    return box;
}

// How far two boxes share an axis: 0 when they lie apart or only touch.
inline long shared(const PlanBox& a, const PlanBox& b, int axis) {
    return std::max(0L, std::min(a.end(axis), b.end(axis)) - std::max(a.at[axis], b.at[axis]));
}

// Whether two boxes share some room; boxes that only touch do not, nor does
// a box with an empty edge, which covers nothing.
inline bool overlap(const PlanBox& a, const PlanBox& b) {
    return shared(a, b, 0) > 0 && shared(a, b, 1) > 0 && shared(a, b, 2) > 0;
}

} // namespace halvane::test
