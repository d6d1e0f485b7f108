#include "engine/mate_pool.h"

#include "base/random.h"
#include "engine/population.h"
#include "world/world.h"

#include <algorithm>

namespace halvane {

namespace {

// CHOOSY draws this many normal ranks at most before it settles for the
// nearest other rank: a tiny or huge Sigma may never hit a valid one.
constexpr int maxChoosyDraws = 1000;

} // namespace

void MatePool::buildPool(Population& p) {
    population = &p;
    size = p.count > 0 ? std::max<int16_t>(world_->getMatePoolSize(), 0) : int16_t{0};
    lastPick = -1;
    const bool uniform = world_->getAlpha() >= 0.999;
    for (int k = 0; k < size; ++k) {
        if (uniform) {
            members[k] = random_->rnd(p.count);
        } else {
            int32_t r;
            do {
                r = random_->exponential(world_->getAlpha());
            } while (r < 0 || r >= p.count);
            members[k] = static_cast<int16_t>(r);
        }
    }
    oneRank_ = std::all_of(members.begin(), members.begin() + size,
                           [this](int16_t m) { return m == members[0]; });
}

bool MatePool::canPick() const {
    return population != nullptr && population->count > 0;
}

Individual& MatePool::pickParent() {
    if (size <= 1) {
        return population->individual(0);
    }
    lastPick = drawOtherMember();
    return population->individual(lastPick);
}

Individual& MatePool::pickMate() {
    if (world_->testFlags(flag::CHOOSY)) {
        lastPick = drawChoosyMate();
    } else if (size == 0) {
        // An empty pool offers only the best individual, as a pool of one does.
        lastPick = 0;
    } else {
        lastPick = drawOtherMember();
    }
    return population->individual(lastPick);
}

int16_t MatePool::drawOtherMember() {
    if (oneRank_ && members[0] == lastPick) {
        return lastPick;
    }
    int16_t a;
    do {
        a = members[random_->rnd(size)];
    } while (a == lastPick);
    return a;
}

int16_t MatePool::drawChoosyMate() {
    const int16_t count = population->count;
    if (count == 1 && lastPick == 0) {
        return 0;
    }
    for (int draw = 0; draw < maxChoosyDraws; ++draw) {
        const int32_t b = random_->normal(lastPick, world_->getSigma());
        if (b != lastPick && b >= 0 && b < count) {
            return static_cast<int16_t>(b);
        }
    }
    return lastPick + 1 < count ? static_cast<int16_t>(lastPick + 1)
                                : static_cast<int16_t>(lastPick - 1);
}

} // namespace halvane
