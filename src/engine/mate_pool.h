#pragma once

#include <array>
#include <cstdint>

namespace halvane {

class Individual;
class Population;
class Random;
class World;

// The ranks parents are drawn from, rebuilt at the start of the crossover and
// the mutation phase. Members index P, which is sorted best first, so small
// members are good individuals.
class MatePool {
public:
    static constexpr int maxMembers = 512;

    MatePool(const World& world, Random& random) : world_(&world), random_(&random) {}

    // Draws MatePoolSize ranks of P, none when P is empty.
    void buildPool(Population& p);
    // The first parent. A pool of at most one member answers P's best without a draw.
    Individual& pickParent();
    // The second parent, a different pick from the one made last whenever another exists.
    Individual& pickMate();

    // True when a parent can be picked at all.
    bool canPick() const;

    Population* population = nullptr;
    int16_t size = 0;
    int16_t lastPick = -1;
    std::array<int16_t, maxMembers> members{};

private:
    // Redraws of a member until it differs from lastPick; decides beforehand
    // when every member equals lastPick, so the draw cannot go on forever.
    int16_t drawOtherMember();
    int16_t drawChoosyMate();

    const World* world_;
    Random* random_;
    // Every member holds the same rank.
    bool oneRank_ = true;
};

} // namespace halvane
