/*
 * Applies randomly picked operators to random plans and checks after each one that the plan is
 * still valid. The list from operators() gives route improvements, mutations and crossovers one
 * call shape, so a step can pick among them by index. Two plans take turns as child and mate, and
 * a copy of the child made before the operator is what expectKept compares the result with. The
 * checks look at which cities and packs a plan holds, not at whether it got better. Seeds are
 * fixed, so the flags, trucks, seed and step in a failure message lead back to the same case.
 */
#include "base/random.h"
#include "engine/operator_table.h"
#include "plan/individual.h"
#include "plan/tour.h"
#include "routing/improvement.h"
#include "routing/route_passes.h"
#include "services/headless_services.h"
#include "support/plan_world.h"
#include "world/random_world.h"
#include "world/world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace halvane {
namespace {

using test::packIds;
using test::routeOf;

using Apply = std::function<void(Individual&, const Individual&, Random&)>;

struct Operator {
    std::string name;
    Apply apply;
    bool betweenTrucks; // TAP and Swap move cities from one truck to another
};

// The route passes on every truck, Or-opt with runs of up to orOpt cities.
void routePasses(Individual& individual, int16_t orOpt, bool twoOpt) {
    // The world's settings are only the base; both switches are overwritten, so which pass an
    // entry asks for does not depend on the world's flags.
    ImprovementSettings settings = improvementSettings(individual.world());
    settings.orOpt = orOpt;
    settings.twoOpt = twoOpt;
    RoutePasses{settings}.run(individual);
}

// Every mutation and crossover of the operator table, and the route improvements.
const std::vector<Operator>& operators() {
    // Built on the first call and never changed afterwards, so references into the list stay valid
    // for the whole test.
    static const std::vector<Operator> all = [] {
        std::vector<Operator> ops = {
            {"Or-opt", [](Individual& i, const Individual&, Random&) { routePasses(i, 3, false); },
             false},
            {"2-opt", [](Individual& i, const Individual&, Random&) { routePasses(i, 0, true); },
             false},
        };
        // Rows of any other use, such as Improvement, are passed over; the two route entries above
        // stand for the route passes.
        for (const OperatorRow& row : operatorTable) {
            if (row.use == OperatorUse::Mutation) {
                // A mutation takes no mate, so a lambda drops that argument; a crossover already
                // has the shape of Apply and is stored as it is.
                const Mutation mutation = row.mutation;
                ops.push_back({std::string(row.name),
                               [mutation](Individual& i, const Individual&, Random& random) {
                                   mutation(i, random);
                               },
                               row.betweenTrucks});
            } else if (row.use == OperatorUse::Crossover) {
                ops.push_back({std::string(row.name), row.crossover, row.betweenTrucks});
            }
        }
        return ops;
    }();
    return all;
}

std::vector<int16_t> sorted(std::vector<int16_t> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// Sorting brings equal ids side by side, where adjacent_find sees them: {3, 1, 3} becomes {1, 3,
// 3}.
bool distinct(const std::vector<int16_t>& v) {
    const std::vector<int16_t> s = sorted(v);
    return std::adjacent_find(s.begin(), s.end()) == s.end();
}

// What must hold of every tour after any operator, whatever it did.
void expectValidTour(const World& world, const Tour& tour, const std::string& where) {
    const std::vector<int16_t> route = routeOf(tour);
    const std::vector<int16_t> packs = packIds(tour);
    EXPECT_TRUE(distinct(route)) << where;
    EXPECT_TRUE(distinct(packs)) << where;
    EXPECT_NE(std::find(packs.begin(), packs.end(), 0), packs.end()) << where << ": depot pack";
    // The rule runs one way only: a city on the route needs its pack, but a pack may be there
    // without its city on the route.
    for (int16_t city : route) {
        EXPECT_NE(std::find(packs.begin(), packs.end(), city), packs.end())
            << where << ": city " << city << " without its pack";
    }
    for (int i = 0; i < tour.packCount; ++i) {
        const Placement& pack = tour.pack(i);
        const Placement& own = world.cities[static_cast<std::size_t>(pack.id)].pack;
        EXPECT_TRUE(pack.size == own.size && pack.penalty == own.penalty) << where;
    }
}

// Joins the lists of all trucks and keeps repeats, so trucks holding {0, 3} and {0, 5} give {0, 0,
// 3, 5}. A city that changes trucks leaves the result equal, while one lost or copied does not.
std::vector<int16_t> allOf(const Individual& individual,
                           std::vector<int16_t> (*list)(const Tour&)) {
    std::vector<int16_t> all;
    for (int k = 0; k < individual.tourCount(); ++k) {
        const std::vector<int16_t> part = list(individual.tour(k));
        all.insert(all.end(), part.begin(), part.end());
    }
    return sorted(all);
}

void expectKept(const Individual& before, const Individual& after, const Operator& op,
                const std::string& where) {
    const World& world = after.world();
    for (int k = 0; k < after.tourCount(); ++k) {
        const Tour& was = before.tour(k);
        const Tour& is = after.tour(k);
        expectValidTour(world, is, where);
        // An operator that stays within a truck may reorder its cities and packs but must keep the
        // same ones, hence the sorted comparison truck by truck.
        if (!op.betweenTrucks) {
            EXPECT_EQ(sorted(routeOf(is)), sorted(routeOf(was))) << where;
            EXPECT_EQ(sorted(packIds(is)), sorted(packIds(was))) << where;
        }
        const bool aligned = was.cityCount > 0 && was.cities[0] == 0;
        if (world.testFlags(flag::REALIGN) && aligned) {
            EXPECT_EQ(is.cities[0], 0) << where << ": the depot stays first";
        }
    }
    EXPECT_EQ(allOf(after, packIds), allOf(before, packIds)) << where;
    // With PACKING, an operator between trucks may change which cities are on routes at all; the
    // others are still held to their cities by the check on each truck above.
    if (!world.testFlags(flag::PACKING)) {
        EXPECT_EQ(allOf(after, routeOf), allOf(before, routeOf)) << where;
    }
}

struct Scenario {
    uint32_t flags;
    int16_t trucks;
};

// Random plans under every shape of the problem, evaluated between operators
// so that PACKING drops cities from routes and short routes arise.
TEST(OperatorProperty, EveryOperatorKeepsAValidPlan) {
    const uint32_t both = flag::ROUTING | flag::PACKING;
    const uint32_t flagSets[] = {
        flag::ROUTING,
        flag::ROUTING | flag::RET2DEP | flag::REALIGN | flag::EXTOROPT,
        flag::PACKING,
        both,
        both | flag::REALIGN | flag::SEX | flag::EXTOROPT,
    };
    // Five flag sets, four truck counts and forty seeds make 800 worlds, and 150 steps in each
    // make 120000 operator calls.
    for (uint32_t flags : flagSets) {
        for (int16_t trucks = 1; trucks <= 4; ++trucks) {
            for (uint16_t seed = 1; seed <= 40; ++seed) {
                test::PlanWorld pw;
                pw.make(flags, std::vector<test::Spot>(14), trucks, {200, 200, 200});
                Random random;
                random.seedPrimary(seed);
                randomWorld(pw.world, random);
                // The world was made before randomWorld changed it, so the distances are released
                // and built again before any plan is created.
                pw.world.releaseDistances();
                pw.world.buildDistances();
                Individual a(pw.world);
                Individual b(pw.world);
                ASSERT_TRUE(a.createValid(random));
                ASSERT_TRUE(b.createValid(random));
                for (int step = 0; step < 150; ++step) {
                    a.evaluate();
                    b.evaluate();
                    const auto pick = static_cast<std::size_t>(
                        random.rnd(static_cast<int16_t>(operators().size())));
                    const Operator& op = operators()[pick];
                    Individual& child = step % 2 == 0 ? a : b;
                    const Individual& mate = step % 2 == 0 ? b : a;
                    // The operator changes the child in place, so the copy has to be taken first.
                    const Individual before = child;
                    op.apply(child, mate, random);
                    expectKept(before, child, op,
                               op.name + " flags " + std::to_string(flags) + " trucks " +
                                   std::to_string(trucks) + " seed " + std::to_string(seed) +
                                   " step " + std::to_string(step));
                    // EXPECT failures do not end the test by themselves. Going on would apply more
                    // operators to a broken plan and bury the step that broke it.
                    if (testing::Test::HasFailure()) {
                        return;
                    }
                }
            }
        }
    }
}

} // namespace
} // namespace halvane
