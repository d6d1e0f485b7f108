/*
 * Damages freshly made plans on purpose and checks that populationFaults names the damage in its
 * texts. MadePopulation builds a small world and hands out pointers and references into its
 * best-ranked member, so a test edits the stored plan in place and then asks for the faults again.
 * Texts are matched by a fragment, because one edit may well cause several faults at once.
 * Untouched populations are checked too, so a report after an edit can be put down to that edit.
 */
#include "soak/plan_faults.h"
#include "support/genesis_world.h"
#include "support/one_pack_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace halvane {
namespace {

// A fresh population of both halves of the problem on two trucks.
struct MadePopulation {
    // The extra rules are or-ed into the flag word before create runs, so the population is made
    // under them. The outcome goes into a field because GoogleTest's fatal assertions cannot be
    // used in a constructor; a test has to assert it before touching the plan.
    explicit MadePopulation(uint32_t rules = 0) {
        made.setup.setFlagWord(flag::ROUTING | flag::PACKING | flag::DUPES | flag::FINDSUP | rules);
        made.setup.setCities(20);
        made.setup.setTrucks(2);
        created = made.create() == GenesisResult::Created;
    }

    Individual& plan() { return made.population().individual(0); }
    Tour& tour(int t) { return plan().tour(t); }

    // The first two loaded packs of truck 0 that take up room.
    std::pair<Placement*, Placement*> twoSolidPacks() {
        // Packs without volume are passed over because they can neither overlap nor poke out in a
        // way the tests could rely on. The order of loading is kept, and with fewer than two solid
        // packs both pointers are null, so checking the first is enough.
        std::vector<Placement*> solid;
        for (int i = 0; i < tour(0).loadedCount; ++i) {
            Placement& p = tour(0).loaded[static_cast<std::size_t>(i)];
            if (volume(p.size) > 0) {
                solid.push_back(&p);
            }
        }
        return solid.size() >= 2 ? std::pair{solid[0], solid[1]} : std::pair{nullptr, nullptr};
    }

    std::vector<std::string> faults() { return soak::populationFaults(made.population(), true); }

    test::GenesisWorld made;
    bool created = false;
};

// One way to break a plan: `reported` is a fragment that must occur in at least one fault text,
// and `why` is printed when none has it.
struct Corruption {
    const char* why;
    std::function<void(MadePopulation&)> apply;
    const char* reported;
};

TEST(PlanFaults, FreshPopulationHasNone) {
    MadePopulation fresh;
    ASSERT_TRUE(fresh.created);
    EXPECT_EQ(fresh.faults(), std::vector<std::string>{});
    EXPECT_NE(fresh.twoSolidPacks().first, nullptr) << "the population loads real packs";
}

// The checks must see each kind of broken plan, or the soak proves nothing.
TEST(PlanFaults, EveryKindOfBrokenPlanIsReported) {
    const Corruption corruptions[] = {
        {"a route visits a city twice",
         [](MadePopulation& t) { t.tour(0).cities[1] = t.tour(0).cities[0]; }, "visited twice"},
        {"a pack rides in two trucks",
         [](MadePopulation& t) { t.tour(1).addPack(t.tour(0).packs[1]); }, "is in 2 trucks"},
        {"a route visits a city whose pack is in another truck",
         [](MadePopulation& t) { t.tour(0).cities[0] = t.tour(1).packs[1].id; },
         "without its pack on board"},
        {"a loaded pack pokes out of the truck",
         [](MadePopulation& t) {
             // The truck's far wall becomes the pack's near side, so a pack of any positive length
             // ends beyond it.
             t.twoSolidPacks().first->location.x = t.made.world.getTruckSize().x;
         },
         "lies outside the truck"},
        {"two loaded packs share room",
         [](MadePopulation& t) {
             // Two solid packs at the same corner must share room, whatever their sizes are.
             auto [a, b] = t.twoSolidPacks();
             b->location = a->location;
         },
         "overlaps"},
        {"a pack changed its size", [](MadePopulation& t) { t.tour(1).packs[1].size.x += 1; },
         "differs from its city's"},
        {"the stored fitness is stale", [](MadePopulation& t) { t.plan().fitness += 1; },
         "evaluated afresh"},
        {"the population is out of order",
         [](MadePopulation& t) {
             // Swaps the first and last members through a third one. The fault shows only if the
             // two differ in rank, so the population must hold at least two unequal members.
             Population& p = t.made.population();
             Individual first(t.made.world);
             first.assign(p.individual(0));
             p.individual(0).assign(p.individual(p.count - 1));
             p.individual(p.count - 1).assign(first);
         },
         "ranks before"},
    };
    for (const Corruption& c : corruptions) {
        // A new population for every corruption, so that no damage carries over from the case
        // before.
        MadePopulation broken;
        ASSERT_TRUE(broken.created && broken.twoSolidPacks().first != nullptr);
        c.apply(broken);
        const std::vector<std::string> faults = broken.faults();
        const bool found = std::any_of(faults.begin(), faults.end(), [&](const std::string& f) {
            return f.find(c.reported) != std::string::npos;
        });
        EXPECT_TRUE(found) << c.why;
    }
}

// Under the loading rules, packs are loaded last stop first; moving the first
// loaded pack on top of the second breaks both rules.
TEST(PlanFaults, BrokenLoadingRulesAreReported) {
    MadePopulation ruled(flag::SUPPORT | flag::DELIVERY);
    ASSERT_TRUE(ruled.created);
    EXPECT_EQ(ruled.faults(), std::vector<std::string>{});
    auto [later, earlier] = ruled.twoSolidPacks();
    ASSERT_NE(later, nullptr);
    later->location = earlier->location;
    // The extra 1 leaves a gap: with the lower pack at height 0 and 30 high, the upper one starts
    // at 31 and touches nothing. Without it the pack could rest on the lower one, and the support
    // fault would not be certain.
    later->location.z = static_cast<int16_t>(earlier->location.z + earlier->size.z + 1);
    const std::vector<std::string> faults = ruled.faults();
    for (const char* reported : {"rests on 0 of its base", "of a later stop lies above"}) {
        EXPECT_TRUE(std::any_of(faults.begin(), faults.end(), [&](const std::string& f) {
            return f.find(reported) != std::string::npos;
        })) << reported;
    }
}

} // namespace
} // namespace halvane

namespace halvane {
namespace {

// Under UPRIGHT and FRAGILE, with every third pack fragile, a fresh
// population keeps both rules; a loaded pack laid on its side, a listed pack
// whose code turns it so, and a sturdy pack put on a fragile one are reported.
TEST(PlanFaults, BrokenUprightAndFragileLoadsAreReported) {
    MadePopulation ruled(flag::UPRIGHT | flag::FRAGILE);
    ASSERT_TRUE(ruled.created);
    World& world = ruled.made.world;
    test::giveOnePackTable(world, [](int c) { return c % 3 == 1; });
    // The constructor made its population before any pack was marked fragile, so the plans are
    // made again under the new table before they are expected to be free of faults.
    ASSERT_TRUE(repopulate(world, ruled.made.setup, ruled.made.random, ruled.made.statistics));
    EXPECT_EQ(ruled.faults(), std::vector<std::string>{});

    // Fetched after the population was made again, so that the pointers lead into the plans now in
    // place.
    auto [upper, lower] = ruled.twoSolidPacks();
    ASSERT_NE(upper, nullptr);
    // Asks for the faults anew at each call, so it sees the edits made so far. Earlier damage
    // stays in the plan, which is harmless as each check looks for its own text.
    const auto reported = [&](const char* text) {
        const std::vector<std::string> faults = ruled.faults();
        return std::any_of(faults.begin(), faults.end(),
                           [&](const std::string& f) { return f.find(text) != std::string::npos; });
    };
    // Only the lower pack fragile, the upper one put on it.
    const int16_t fragileId = lower->id;
    // This time the plans are not made again: the table changes under them, leaving the upper pack
    // sturdy and the lower one fragile.
    test::giveOnePackTable(world, [&](int c) { return c == fragileId; });
    upper->location = lower->location;
    // No gap here, unlike in the test of the loading rules: a lower pack at 0 that is 30 high puts
    // the upper one at exactly 30, in contact with it.
    upper->location.z = static_cast<int16_t>(lower->location.z + lower->size.z);
    EXPECT_TRUE(reported("rests on fragile pack")) << "a sturdy pack on a fragile one";

    const Triple size = upper->size;
    // Swapping x and z changes the height only if the two differ; with equal edges the next check
    // would have nothing to find.
    ASSERT_NE(size.x, size.z);
    upper->size = {size.z, size.y, size.x};
    EXPECT_TRUE(reported("is loaded with a height of")) << "a loaded pack on its side";

    Placement& listed = ruled.tour(1).packs[1];
    // The listed size is set to the city's own, so that the orientation code alone turns the pack
    // off its height.
    listed.size = world.cities[static_cast<std::size_t>(listed.id)].pack.size;
    ASSERT_NE(listed.size.x, listed.size.z);
    listed.orientation = 2;
    EXPECT_TRUE(reported("is turned off its height")) << "a listed pack turned on its side";
}

} // namespace
} // namespace halvane
