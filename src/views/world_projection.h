#pragma once

namespace halvane {

class World;

// World coordinates to drawing pixels: x' = offsetX + x * scaleX, likewise y.
struct WorldProjection {
    double scaleX;
    double scaleY;
    double offsetX;
    double offsetY;

    // A world with its own distances (a TSPLIB import) is drawn in its
    // proportions, centred, every city inside; any other world fills the
    // drawing size on both axes from 0 to its worldSize.
    static WorldProjection fit(const World& world, int width, int height);
};

} // namespace halvane
