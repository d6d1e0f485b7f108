#include "engine/start_plan.h"

#include "plan/individual.h"
#include "plan/start_member.h"
#include "world/given_plan.h"

namespace halvane {

void StartPlan::place(Individual& member) {
    GivenPlan plan;
    failure_ = readGivenPlan(text_, fileName_, member.world(), plan);
    if (failure_.empty()) {
        if (const std::string why = makeStartMember(plan, member); !why.empty()) {
            failure_ = fileName_ + ": " + why;
        }
    }
    if (!failure_.empty()) {
        return;
    }
    // Measured on a copy: the member itself is evaluated with the others.
    Individual copy(member.world());
    copy.assign(member);
    fitness_ = copy.evaluate();
}

} // namespace halvane
