#pragma once

#include "reports/loading_plan.h"

#include <string>

namespace halvane {
class Individual;
}

namespace halvane::python {

// A finished plan as Python sees it: the loading plan and the texts written
// from it, taken when the plan is read so that it outlives its world.
struct PlanResult {
    explicit PlanResult(const Individual& best);

    LoadingPlan plan;
    std::string report;
    std::string json;
    std::string csv;
};

} // namespace halvane::python
