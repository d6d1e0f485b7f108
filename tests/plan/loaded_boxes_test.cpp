#include "base/random.h"
#include "plan/loaded_boxes.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace halvane {
namespace {

// A start on the far face of a loaded box, as the heuristic tries them.
Triple faceStart(const Placement& box, int axis) {
    Triple start = box.location;
    Triple size = box.size;
    component(start, axis) = static_cast<int16_t>(component(start, axis) + component(size, axis));
    return start;
}

// What settleFromFace must answer: settle, then whether the far corner lies
// within the reach.
bool settlesWithin(const LoadedBoxes& boxes, Placement& placement, const Triple& reach) {
    Placement settled = placement;
    if (!boxes.settle(settled)) {
        return false;
    }
    const Triple corner{static_cast<int16_t>(settled.location.x + settled.size.x),
                        static_cast<int16_t>(settled.location.y + settled.size.y),
                        static_cast<int16_t>(settled.location.z + settled.size.z)};
    if (!fitsWithin(corner, reach)) {
        return false;
    }
    placement = settled;
    return true;
}

// Loads grow pack by pack while every face start keeps what it proved, as in the
// heuristic; each settle from a start, whatever the size and the bound,
// must give what a plain settle and the bound check give. Sizes from 0 and
// reaches below the sizes reach every kind of proof and every way it can fail.
TEST(SettleFromFace, AgreesWithSettleAndTheReachWhileTheLoadGrows) {
    struct Shape {
        const char* why;
        Triple truck;
        int16_t shortestEdge;
        int16_t longestEdge;
    };
    const Shape shapes[] = {
        {"mixed edges", {300, 300, 300}, 0, 120},
        {"equal cubes: touching faces and walls", {300, 300, 300}, 100, 101},
        {"long thin packs", {400, 200, 200}, 5, 200},
    };
    for (const Shape& shape : shapes) {
        for (uint16_t seed = 1; seed <= 12; ++seed) {
            Random random;
            random.seedPrimary(seed);
            const auto edge = [&] {
                return static_cast<int16_t>(
                    shape.shortestEdge +
                    random.rnd(static_cast<int16_t>(shape.longestEdge - shape.shortestEdge)));
            };
            const auto upTo = [&](int16_t top) {
                return random.rnd(static_cast<int16_t>(top + 1));
            };
            LoadedBoxes boxes;
            std::vector<Placement> loaded;
            constexpr int mostLoads = 128;
            std::vector<LoadedBoxes::FaceStart> faceStarts(3 * mostLoads);
            for (std::size_t k = 0; k < faceStarts.size(); ++k) {
                faceStarts[k].face = static_cast<int16_t>(k / 3);
                faceStarts[k].faceAxis = static_cast<int16_t>(k % 3);
            }
            for (int round = 0; round < 60 && boxes.count() < mostLoads; ++round) {
                const Triple size{edge(), edge(), edge()};
                for (int trial = 0; trial < 4; ++trial) {
                    const Triple probe{edge(), edge(), edge()};
                    const Triple reach{upTo(shape.truck.x), upTo(shape.truck.y),
                                       upTo(shape.truck.z)};
                    for (std::size_t q = 0; q < loaded.size(); ++q) {
                        for (int axis = 0; axis < 3; ++axis) {
                            const Placement start{0, faceStart(loaded[q], axis), probe, 1, 1};
                            Placement fast = start;
                            Placement plain = start;
                            const bool expected = settlesWithin(boxes, plain, reach);
                            ASSERT_EQ(boxes.settleFromFace(fast, reach, faceStarts[3 * q + axis]),
                                      expected)
                                << shape.why << ", seed " << seed << ", round " << round
                                << ", start " << q << '/' << axis;
                            if (expected) {
                                EXPECT_EQ(fast.location, plain.location);
                            }
                        }
                    }
                }
                // Load the pack at the first start it settles from inside the truck.
                Placement pack{0, {0, 0, 0}, size, 1, 1};
                bool fits = loaded.empty();
                for (std::size_t q = 0; q < loaded.size() && !fits; ++q) {
                    for (int axis = 0; axis < 3 && !fits; ++axis) {
                        pack.location = faceStart(loaded[q], axis);
                        fits = settlesWithin(boxes, pack, shape.truck);
                    }
                }
                if (fits) {
                    boxes.append(pack);
                    loaded.push_back(pack);
                }
            }
        }
    }
}

// The lanes grow with the load and keep every box: a cube slid from the far
// end of a row of 300 rests against the last box; after clear() the room the
// long row leaves behind holds nothing that stops a slide.
TEST(LoadedBoxesTest, GrowWithTheLoadAndForgetItWhenCleared) {
    LoadedBoxes boxes;
    constexpr int16_t row = 300;
    for (int16_t i = 0; i < row; ++i) {
        boxes.append(Placement{0, {static_cast<int16_t>(10 * i), 0, 0}, {10, 10, 10}, i, 0});
    }
    EXPECT_EQ(boxes.count(), row);
    Placement cube{0, {5000, 0, 0}, {10, 10, 10}, row, 0};
    ASSERT_TRUE(boxes.settle(cube));
    EXPECT_EQ(cube.location, (Triple{10 * row, 0, 0}));

    boxes.clear();
    boxes.append(Placement{0, {0, 0, 0}, {10, 10, 10}, 0, 0});
    cube.location = {5000, 0, 0};
    ASSERT_TRUE(boxes.settle(cube));
    EXPECT_EQ(cube.location, (Triple{10, 0, 0}));
}

} // namespace
} // namespace halvane
