#pragma once

namespace halvane {

class MatePool;
class Population;
class Random;
class World;

// The three phases of a generation that make offspring of P. Parents come
// from P, children go to P's alternative population; the improvement phase
// picks from the pool the mutation phase built.
void crossoverPhase(const World& world, Population& p, MatePool& pool, Random& random);
void mutationPhase(const World& world, Population& p, MatePool& pool, Random& random);
void improvementPhase(const World& world, Population& p, MatePool& pool, Random& random);

} // namespace halvane
