#pragma once

#include "base/placement.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace halvane {

// A start on the far face of loaded pack `face` along `faceAxis`, and what
// settles from it proved about the load; that stays true while packs are
// only appended, so later settles from the start try it first.
struct BoxFaceStart {
    int16_t face = -1;
    int16_t faceAxis = 0;
    // Two loaded packs that stop the first slide: `over` lies too close above the
    // floor `under` (or the wall, without one) leaves.
    int16_t under = -1;
    int16_t over = -1;
    // A loaded pack that holds the settling one above `floorAxis`'s bound
    // whichever way it slides: it lies beneath the start on that axis and
    // reaches below the settling pack's size on the other two, so it stays in the way.
    int16_t floor = -1;
    int16_t floorAxis = 0;
    // The start stays on the face, and so at its coordinate along the
    // face axis, until it slides off along one of the other two axes;
    // `pins` holds a loaded pack that keeps it from sliding off along each.
    std::array<int16_t, 2> pins{-1, -1};
    // A search for a floor or pins from here found none. Proofs come
    // mostly from a start's first search, so it searches no more.
    bool barren = false;
};
// The lanes of the boxes: six arrays, the starts along x, y and z, then the
// ends. InlineLanes holds them in the object for up to 128 packs, the loads of
// a world of the Cities key's size, so that a scan finds them without a load
// of where they lie; GrowingLanes holds any number, each array in an
// allocation of the allocator's 16-byte alignment, and keeps its room.
class InlineLanes {
public:
    static constexpr int room = 128;
    int16_t* lane(int k) { return lanes_[static_cast<std::size_t>(k)].data(); }
    const int16_t* lane(int k) const { return lanes_[static_cast<std::size_t>(k)].data(); }
    // Room for lanes 0 .. n-1; these hold up to `room`.
    void makeRoom(int /*n*/, int /*kept*/) {}

private:
    alignas(16) std::array<std::array<int16_t, room>, 6> lanes_{};
};

class GrowingLanes {
public:
    int16_t* lane(int k) { return lanes_[static_cast<std::size_t>(k)].data(); }
    const int16_t* lane(int k) const { return lanes_[static_cast<std::size_t>(k)].data(); }
    // Room for lanes 0 .. n-1, doubling, the first `kept` lanes kept.
    void makeRoom(int n, int kept);

private:
    std::array<std::vector<int16_t>, 6> lanes_;
};

// The loaded packs of a cargo as intervals, one array per axis and bound, so
// that the settling scan runs over contiguous 16-bit lanes in blocks of eight.
// The lanes past the last pack always hold an empty interval that overlaps
// nothing, so every block can be scanned whole.
template <typename Lanes> class BasicLoadedBoxes {
public:
    static constexpr int block = 8;

    int count() const { return count_; }
    void clear() { count_ = 0; }
    // A pack at rest, its size already turned.
    void append(const Placement& placement);

    // Slides the pack (size already turned) towards the origin until it
    // rests against the walls or the loaded packs; false when it cannot fit.
    bool settle(Placement& placement) const;

    using FaceStart = BoxFaceStart;

    // Settles the pack (size already turned) from the start, as settle()
    // does, when every load, size and `reach` lies in [0, 2^14) on every axis,
    // so that no end wraps; also false when the settled pack would reach
    // past `reach` on some axis.
    bool settleFromFace(Placement& placement, const Triple& reach, FaceStart& from) const;

private:
    struct Gap {
        int32_t lo;
        int32_t hi;
    };
    // The settling pack's far ends for the 16-bit lanes: an end past the 16-bit
    // range is clipped to its top and marked, since it lies beyond every start.
    struct Ends {
        std::array<int16_t, 3> clipped{};
        std::array<int16_t, 3> past{};
        void set(int axis, int16_t start, int16_t size) {
            const int32_t e = int32_t{start} + size;
            clipped[axis] = static_cast<int16_t>(e > 0x7FFF ? 0x7FFF : (e < -0x8000 ? -0x8000 : e));
            past[axis] = e > 0x7FFF ? 1 : 0;
        }
    };
    // The free run along `axis` around the settling pack's start among the
    // loaded packs that overlap it on both other axes.
    Gap gapAlong(int axis, const std::array<int16_t, 3>& start, const Ends& end) const;
    bool settleAt(std::array<int16_t, 3>& start, const std::array<int16_t, 3>& size) const;

    // Without wrapping ends: whether loaded pack i overlaps the settling one
    // on both axes other than `axis`.
    bool overlapsAcross(int i, int axis, const std::array<int16_t, 3>& start,
                        const std::array<int16_t, 3>& size) const;
    bool stopsFirstSlide(const FaceStart& from, const std::array<int16_t, 3>& start,
                         const std::array<int16_t, 3>& size) const;
    bool holdsAbove(int i, int axis, const std::array<int16_t, 3>& start,
                    const std::array<int16_t, 3>& size, int16_t bound) const;
    bool pinnedOnFace(const FaceStart& from, const std::array<int16_t, 3>& start,
                      const std::array<int16_t, 3>& size,
                      const std::array<int16_t, 3>& limit) const;
    bool findPins(FaceStart& from, const std::array<int16_t, 3>& start,
                  const std::array<int16_t, 3>& size) const;
    // The first loaded pack whose lanes meet `holds`, or -1.
    template <typename Holds> int firstBox(Holds holds) const;
    void findFirstSlideStop(FaceStart& from, const std::array<int16_t, 3>& start,
                            const std::array<int16_t, 3>& size) const;
    bool findFloor(FaceStart& from, const std::array<int16_t, 3>& start,
                   const std::array<int16_t, 3>& size, const std::array<int16_t, 3>& settled,
                   const std::array<int16_t, 3>& limit) const;

    int16_t* starts(int axis) { return lanes_.lane(axis); }
    int16_t* ends(int axis) { return lanes_.lane(3 + axis); }
    const int16_t* starts(int axis) const { return lanes_.lane(axis); }
    const int16_t* ends(int axis) const { return lanes_.lane(3 + axis); }

    Lanes lanes_;
    int count_ = 0;
};

// Any number of loads.
using LoadedBoxes = BasicLoadedBoxes<GrowingLanes>;
// Up to InlineLanes::room loads.
using SmallLoadedBoxes = BasicLoadedBoxes<InlineLanes>;

// The boxes of a world's loads: the small kind, apart from the cargo, when the
// world has no more cities than those lanes hold (no truck loads more packs
// than the world has cities), the growing kind otherwise, so that a large
// world's cargo takes only the room its loads need.
class WorldBoxes {
public:
    explicit WorldBoxes(int cities);
    WorldBoxes(const WorldBoxes& other);
    WorldBoxes& operator=(const WorldBoxes& other);
    WorldBoxes(WorldBoxes&&) noexcept = default;
    WorldBoxes& operator=(WorldBoxes&&) noexcept = default;
    ~WorldBoxes() = default;

    int count() const { return small_ ? small_->count() : large_.count(); }
    void clear() { small_ ? small_->clear() : large_.clear(); }
    void append(const Placement& placement) {
        small_ ? small_->append(placement) : large_.append(placement);
    }
    bool settle(Placement& placement) const {
        return small_ ? small_->settle(placement) : large_.settle(placement);
    }
    bool settleFromFace(Placement& placement, const Triple& reach, BoxFaceStart& from) const {
        return small_ ? small_->settleFromFace(placement, reach, from)
                      : large_.settleFromFace(placement, reach, from);
    }

private:
    std::unique_ptr<SmallLoadedBoxes> small_;
    LoadedBoxes large_;
};

} // namespace halvane
