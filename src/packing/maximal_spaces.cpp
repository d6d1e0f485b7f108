/*
 * Tracks the empty room of a truck as overlapping boxes while packs are loaded. A reset starts
 * with one box for the whole truck; each occupied placement then replaces every box it cuts by up
 * to six smaller ones, built in pieces_, and those lying inside another box are discarded.
 */
#include "packing/maximal_spaces.h"

#include <algorithm>

namespace halvane {

namespace {

using Space = MaximalSpaces::Space;

Space boxOf(const Placement& p) {
    Space b;
    b.lo = {p.location.x, p.location.y, p.location.z};
    b.hi = {b.lo[0] + p.size.x, b.lo[1] + p.size.y, b.lo[2] + p.size.z};
    return b;
}

// Faces that only touch do not count: on one axis 0 to 4 and 4 to 9 share nothing, so a space
// beside a pack stays whole.
bool intersects(const Space& a, const Space& b) {
    for (int axis = 0; axis < 3; ++axis) {
        if (a.hi[axis] <= b.lo[axis] || b.hi[axis] <= a.lo[axis]) {
            return false;
        }
    }
    return true;
}

bool contains(const Space& outer, const Space& inner) {
    for (int axis = 0; axis < 3; ++axis) {
        if (inner.lo[axis] < outer.lo[axis] || inner.hi[axis] > outer.hi[axis]) {
            return false;
        }
    }
    return true;
}

} // namespace

void MaximalSpaces::reset(const Triple& truck) {
    spaces_.clear();
    if (truck.x > 0 && truck.y > 0 && truck.z > 0) {
        spaces_.push_back(Space{{0, 0, 0}, {truck.x, truck.y, truck.z}});
    }
}

void MaximalSpaces::occupy(const Placement& placement, int32_t narrowest) {
    const Space box = boxOf(placement);
    pieces_.clear();
    std::size_t kept = 0;
    for (const Space& s : spaces_) {
        if (!intersects(s, box)) {
            // The write position never passes the read position, so compacting in place overwrites
            // no space still to be read.
            spaces_[kept++] = s;
            continue;
        }
        for (int axis = 0; axis < 3; ++axis) {
            // The floor of 1 keeps out parts without width when narrowest is 0. With a space from
            // 0 to 10, a box from 4 to 7 and narrowest 4, the part 0 to 4 stays and 7 to 10 goes.
            if (box.lo[axis] - s.lo[axis] >= std::max(narrowest, 1)) {
                Space below = s;
                below.hi[axis] = box.lo[axis];
                pieces_.push_back(below);
            }
            if (s.hi[axis] - box.hi[axis] >= std::max(narrowest, 1)) {
                Space above = s;
                above.lo[axis] = box.hi[axis];
                pieces_.push_back(above);
            }
        }
    }
    spaces_.resize(kept);
    // The untouched spaces were maximal and no piece reaches beyond the space
    // it came from, so only the pieces can lie inside another space.
    const std::size_t untouched = spaces_.size();
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        const Space& p = pieces_[i];
        bool inside = false;
        for (std::size_t k = 0; k < untouched && !inside; ++k) {
            inside = contains(spaces_[k], p);
        }
        // Of equal pieces the first is kept.
        for (std::size_t j = 0; j < pieces_.size() && !inside; ++j) {
            if (j != i && contains(pieces_[j], p)) {
                inside = !contains(p, pieces_[j]) || j < i;
            }
        }
        if (!inside) {
            spaces_.push_back(p);
        }
    }
}

void MaximalSpaces::dropNarrowerThan(int32_t edge) {
    std::erase_if(spaces_, [edge](const Space& s) {
        return s.edge(0) < edge || s.edge(1) < edge || s.edge(2) < edge;
    });
}

void MaximalSpaces::drop(std::size_t i) {
    // Later spaces move down one index, so indexes taken before the call no longer match.
    spaces_.erase(spaces_.begin() + static_cast<std::ptrdiff_t>(i));
}

} // namespace halvane
