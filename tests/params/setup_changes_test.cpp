/*
 * Pins the wording and order of the list that tells two records apart, down to the case of no
 * difference.
 */
#include "params/setup.h"
#include "params/setup_changes.h"

#include <gtest/gtest.h>

namespace halvane {
namespace {

TEST(SetupChanges, NameEveryChangedParameterAndFlagInTheFilesOrder) {
    const halvane::Setup before;
    EXPECT_TRUE(setupChanges(before, before).empty());

    halvane::Setup after;
    // Trucks is set before Cities, yet the list gives Cities first, so the order cannot come from
    // the calls.
    after.setTrucks(2);
    after.setCities(60);
    after.setAlpha(0.25);
    after.setTruckSize({600, 250, 200});
    after.setFileName("berlin52.tsp");
    after.setFlags(flag::TWOOPT);
    after.clearFlags(flag::RET2DEP);
    EXPECT_EQ(
        setupChanges(before, after),
        (std::vector<std::string>{"Cities 60", "Trucks 2", "Alpha 0.25", "FileName berlin52.tsp",
                                  "TruckSize 600,250,200", "RET2DEP off", "TWOOPT on"}));
    EXPECT_EQ(setupChanges(after, before)[3], "FileName nofile");
}

} // namespace
} // namespace halvane
