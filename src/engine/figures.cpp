/*
 * Copies a population's figures at construction, so later generations do not alter them, and
 * formats them as one comma-separated line without a newline, temperature to six decimals.
 */
#include "engine/figures.h"

#include "engine/population.h"

#include <cstdio>

namespace halvane {

Figures::Figures(const Population& p)
    : generation(p.generation), best(p.best), mean(p.mean), poor(p.poor), indivs(p.countBeforeCut),
      dupes(p.dupes), temperature(p.temperature) {}

std::string Figures::csvFields() const {
    char text[160];
    std::snprintf(text, sizeof text, "%d,%d,%d,%d,%d,%d,%.6f", generation, best, mean, poor, indivs,
                  dupes, temperature);
    return text;
}

} // namespace halvane
