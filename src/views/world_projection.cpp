/*
 * Finds the scale and shift that put world coordinates into a drawing: one scale from the cities'
 * bounding box under GRMATRIX, else a stretch per axis.
 */
#include "views/world_projection.h"

#include "world/world.h"

#include <algorithm>

namespace halvane {

WorldProjection WorldProjection::fit(const World& world, int width, int height) {
    if (!world.testFlags(flag::GRMATRIX) || world.getCities() == 0) {
        return {width / world.worldSize, height / world.worldSize, 0.0, 0.0};
    }
    const auto first = world.cities.begin();
    const auto last = first + world.getCities();
    const auto [left, right] =
        std::minmax_element(first, last, [](const City& a, const City& b) { return a.x < b.x; });
    const auto [top, bottom] =
        std::minmax_element(first, last, [](const City& a, const City& b) { return a.y < b.y; });
    // At least 1, so that cities in one column or row do not divide by zero.
    const double spanX = std::max(1, right->x - left->x);
    const double spanY = std::max(1, bottom->y - top->y);
    const double scale = std::min(width / spanX, height / spanY);
    // With x from 100 to 300 in a width of 400 and a scale of 2, the shift is -200.
    return {scale, scale, (width - scale * spanX) / 2.0 - scale * left->x,
            (height - scale * spanY) / 2.0 - scale * top->y};
}

} // namespace halvane
