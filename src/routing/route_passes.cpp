/*
 * Improves each truck's route on its own, with the plain passes when there are no neighbour lists
 * and the granular ones otherwise. Where deliveries count, each truck is evaluated before and
 * after its passes and copied in between, so that a worse result can be put back.
 */
#include "routing/route_passes.h"

#include "plan/evaluation.h"
#include "plan/individual.h"
#include "plan/load_rules.h"
#include "routing/granular_passes.h"
#include "routing/improvement.h"

#include <optional>
#include <span>

namespace halvane {

namespace {

void improveTour(const RoutePasses& passes, Tour& tour) {
    if (passes.neighbours == nullptr) {
        improve(tour, passes.settings);
        return;
    }
    // The local optimum is checked and recorded under the settings widened by the list count and
    // 3-opt, not under the caller's.
    ImprovementSettings granular = passes.settings;
    granular.granular = passes.neighbours->count();
    granular.threeOpt = passes.threeOpt;
    std::span<const int16_t> since;
    if (passes.focused && tour.optimum.holdsFor(granular)) {
        since = tour.optimum.route();
    }
    if (passes.settings.orOpt != 0) {
        granularOrOpt(tour, passes.settings.orOpt, *passes.neighbours, since);
    }
    if (passes.settings.twoOpt) {
        granularTwoOpt(tour, *passes.neighbours, since);
    }
    if (passes.threeOpt) {
        granularThreeOpt(tour, *passes.neighbours, since);
    }
    // Comes last, because the optimum to keep is the route after all the passes.
    if (passes.focused) {
        tour.optimum.record(tour.cities.data(), tour.cityCount, granular);
    }
}

} // namespace

void RoutePasses::run(Individual& individual) const {
    const bool judged = deliveryApplies(individual.world().getFlags());
    std::optional<Tour> before;
    for (int t = 0; t < individual.tourCount(); ++t) {
        Tour& tour = individual.tour(t);
        if (!judged) {
            improveTour(*this, tour);
            continue;
        }
        // Under DELIVERY the route decides the loading order, so a shorter
        // route may leave more behind: the truck keeps the improved route
        // only when its length plus penalties does not rise.
        const int32_t was = evaluate(tour);
        if (!before) {
            before.emplace(individual.world());
        }
        before->assign(tour);
        improveTour(*this, tour);
        // An equal value keeps the new route: from 480, a result of 480 stays and 481 is undone.
        if (evaluate(tour) > was) {
            tour.assign(*before);
        }
    }
}

} // namespace halvane
