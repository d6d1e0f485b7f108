/*
 * Builds the status display as a list of lines from the world, its populations and the operator
 * statistics. Each line is added empty and then formatted in place.
 */
#include "reports/status.h"

#include "engine/population.h"
#include "engine/statistics.h"
#include "reports/append_format.h"
#include "world/world.h"

namespace halvane {

std::vector<std::string> statusLines(const World& world, const Statistics& statistics) {
    if (world.getCities() == 0) {
        return {"Awaiting Genesis ..."};
    }
    std::vector<std::string> lines;
    lines.emplace_back();
    appendFormat(lines.back(), "Cities: %d Trucks: %d Best Pop: %d", world.getCities(),
                 world.getTrucks(), world.bestPopulation + 1);
    for (int p = 0; p < world.getPopulations(); ++p) {
        const Population* population = world.populations[static_cast<std::size_t>(p)].get();
        // An empty slot is skipped but keeps its number: with the second of three missing, the
        // lines read "Pop: 1" and "Pop: 3".
        if (population == nullptr) {
            continue;
        }
        lines.emplace_back();
        appendFormat(lines.back(), "Pop: %d  Gen: %d  Indivs: %d  Dupes: %d", p + 1,
                     population->generation, population->countBeforeCut, population->dupes);
        lines.emplace_back();
        // sexShare is a fraction and is scaled to percent here; diff is printed as it stands.
        appendFormat(lines.back(), "Best: %d  Mean: %d  Poor: %d  Sex: %.2f%%  Diff: %.2f%%",
                     population->best, population->mean, population->poor,
                     100.0 * population->sexShare, population->diff);
    }
    for (int k = 0; k < operatorKindCount; ++k) {
        const auto kind = static_cast<OperatorKind>(k);
        const double total = statistics.totalShare(kind);
        // The share since genesis alone decides, so an operator below the limit stays hidden
        // however large its share of the generation is.
        if (total > 0.1) {
            lines.emplace_back();
            appendFormat(lines.back(), "%s %.2f%% %.2f%%", operatorRow(kind).label, total,
                         statistics.generationShare(kind));
        }
    }
    return lines;
}

} // namespace halvane
