/*
 * Turns the best population's numbers into labelled text for a form. The list is built with its
 * labels and dashes first, and the values are then filled in by position, so the order of the
 * labels and the indices below must change together.
 */
#include "views/run_figures.h"

#include "engine/population.h"
#include "world/world.h"

#include <cstdio>

namespace halvane {

namespace {

// Text beyond 95 characters is cut off. The arguments must match the pattern's conversions in type
// and number.
template <typename... Args> std::string format(const char* pattern, Args... args) {
    char text[96];
    std::snprintf(text, sizeof text, pattern, args...);
    return text;
}

} // namespace

std::vector<Figure> runFigures(const World& world, double seconds, double rate,
                               std::optional<double> bestKnown) {
    std::vector<Figure> figures{{"Generation", "-"},   {"Best fitness", "-"},
                                {"Mean fitness", "-"}, {"Poorest fitness", "-"},
                                {"Diversity", "-"},    {"Running time", "-"},
                                {"Speed", "-"},        {"Gap to best known", "-"}};
    // Leaves before bestPopulation is used as an index, since there is no population to point at
    // yet.
    if (world.getPopulations() == 0) {
        return figures;
    }
    const Population& p = *world.populations[static_cast<std::size_t>(world.bestPopulation)];
    const long whole = static_cast<long>(seconds);
    figures[0].value = std::to_string(p.generation);
    figures[1].value = std::to_string(p.best);
    figures[2].value = std::to_string(p.mean);
    figures[3].value = std::to_string(p.poor);
    figures[4].value = format("the poorest %.2f %% above the best", p.diff);
    // 125.7 seconds become "2 min 05 s", the fraction dropped; 42.31 become "42.3 s".
    figures[5].value =
        whole >= 60 ? format("%ld min %02ld s", whole / 60, whole % 60) : format("%.1f s", seconds);
    figures[6].value = format("%.0f generations per second", rate);
    // A best-known value of zero is treated as none, because the gap divides by it. A best of 105
    // against 100 reads "5.00 % above 100"; a best below the known value gives a negative gap.
    if (bestKnown && *bestKnown != 0.0) {
        figures[7].value =
            format("%.2f %% above %.12g", 100.0 * (p.best - *bestKnown) / *bestKnown, *bestKnown);
    } else {
        figures[7].value = "no best-known value (Tools / Best Known Value)";
    }
    return figures;
}

} // namespace halvane
