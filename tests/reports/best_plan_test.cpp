/*
 * Checks the text of a plan in its plain and list forms, the per-truck length report, and the
 * writing of the plan to disk. The fixture builds a small plan and sets its figures by hand, so
 * the expected strings can be compared whole. The stored lengths are integers while the
 * coordinates give fractions, which shows which of the two a text was made from. The file tests
 * write into a temporary directory and read errors back from the recorded services.
 */
#include "reports/best_plan.h"
#include "support/file_size_limit.h"
#include "support/handmade_plans.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <memory>

namespace halvane {
namespace {

// Truck 0 drives to (60, 80), 100 away; truck 1 to (30, 40) and one step
// diagonally on, 50 + sqrt(2) in all.
const test::HandmadePlans::Coordinates coordinates{{0, 0}, {60, 80}, {30, 40}, {31, 41}, {5, 5}};

// Holds one plan at a time together with the world it was built on. Each call of `make` replaces
// both, so a reference returned earlier must not be used after the next call.
class BestPlanTest : public testing::Test {
protected:
    // Truck 0 carries cities 0 and 1 and has loaded both packs; truck 1
    // carries 0, 2 and 3 and has loaded nothing.
    const Individual& make(uint32_t flags, int16_t trucks) {
        // The old plan goes first, while the world it was built on still exists; the next line
        // replaces that world.
        best.reset();
        plans = std::make_unique<test::HandmadePlans>(flags, coordinates, trucks);
        std::vector<std::vector<int16_t>> routes{{0, 1}, {0, 2, 3}};
        // With one truck this drops the second route. The two-entry `lengths` table below limits
        // `trucks` to 2.
        routes.resize(static_cast<std::size_t>(trucks));
        best = std::make_unique<Individual>(plans->plan(routes));
        best->fitness = 999;
        const int32_t lengths[] = {100, 51};
        for (int t = 0; t < trucks; ++t) {
            Tour& tour = best->tour(t);
            // The stored 51 is the rounded form of 50 + sqrt(2) = 51.4142, so truck 1 tells a
            // stored length from a measured one.
            tour.length = (flags & flag::ROUTING) != 0 ? lengths[t] : 0;
            tour.penalty = t == 0 ? 0 : 300;
        }
        if ((flags & flag::PACKING) != 0) {
            Tour& tour = best->tours[0];
            tour.roomForLoads(2);
            // The location comes before the size here, while the plan text prints the size first:
            // this load appears as "D: 1 2 3 L: 7 8 9". The two volumes are 1 * 2 * 3 = 6 and 2 *
            // 3 * 4 = 24, which gives the `volSum` of 30.
            tour.loaded[0] = Placement{0, {7, 8, 9}, {1, 2, 3}, 0, 100};
            tour.loaded[1] = Placement{0, {17, 18, 19}, {2, 3, 4}, 1, 100};
            tour.loadedCount = 2;
            tour.volSum = 30;
        }
        return *best;
    }

    // Members are destroyed in reverse order, so declaring `plans` first keeps the world alive
    // until `best` is gone.
    std::unique_ptr<test::HandmadePlans> plans;
    std::unique_ptr<Individual> best;
};

struct FileCase {
    const char* why;
    uint32_t flags;
    int16_t trucks;
    const char* text;
};

TEST_F(BestPlanTest, FileTextInBothForms) {
    // "Assigned" counts the packs of the tour including that of city 0, hence 2 for the route 0 1.
    // In the list form one outer pair of parentheses encloses all trucks, and there is no line
    // break at the end.
    const FileCase cases[] = {
        {"routing only: route length and one coordinate line per city", flag::ROUTING, 1,
         "Fitness: 999\nTruck: 0\nRoutelength: 100\n0 0\n60 80\n"},
        {"packing only: a truck without loaded packs still has its load and penalty lines",
         flag::PACKING, 2,
         "Fitness: 999\nTruck: 0\nLoad: 2  Assigned: 2\nPenalty: 0  VolSum: 30\n"
         "D: 1 2 3 L: 7 8 9\nD: 2 3 4 L: 17 18 19\n"
         "Truck: 1\nLoad: 0  Assigned: 3\nPenalty: 300  VolSum: 0\n"},
        {"both halves: the route block comes before the load block", flag::ROUTING | flag::PACKING,
         2,
         "Fitness: 999\nTruck: 0\nRoutelength: 100\n0 0\n60 80\nLoad: 2  Assigned: 2\n"
         "Penalty: 0  VolSum: 30\nD: 1 2 3 L: 7 8 9\nD: 2 3 4 L: 17 18 19\n"
         "Truck: 1\nRoutelength: 51\n0 0\n30 40\n31 41\nLoad: 0  Assigned: 3\n"
         "Penalty: 300  VolSum: 0\n"},
        {"list form, routing only: no fitness, no length", flag::ROUTING | flag::LISP, 1,
         "(Truck: 0\n((0 0)(60 80)))"},
        {"list form, both halves: an empty load is an empty pair of parentheses",
         flag::ROUTING | flag::PACKING | flag::LISP, 2,
         "(Truck: 0\n((0 0)(60 80))(((1 2 3)(7 8 9))((2 3 4)(17 18 19)))"
         "Truck: 1\n((0 0)(30 40)(31 41))())"},
    };
    for (const FileCase& c : cases) {
        EXPECT_EQ(bestPlanText(make(c.flags, c.trucks)), c.text) << c.why;
    }
}

TEST_F(BestPlanTest, VolumesPast32BitsPrintInFull) {
    Individual plan = make(flag::PACKING, 1);
    // The value is above 2^32 = 4294967296; cut to 32 bits it would print as 705032704.
    plan.tours[0].volSum = 5'000'000'000;
    EXPECT_NE(bestPlanText(plan).find("VolSum: 5000000000\n"), std::string::npos);
}

// With masses every truck shows its mass against the capacity, and without
// PACKING also its load by mass and the penalty of what it left behind.
TEST_F(BestPlanTest, MassesShowPerTruck) {
    const struct {
        const char* why;
        uint32_t flags;
        const char* text;
        const char* report;
    } cases[] = {
        {"mass is the only load", flag::ROUTING,
         "Fitness: 999\nTruck: 0\nRoutelength: 100\n0 0\n60 80\nMass: 6  Capacity: 10\n"
         "Load: 1  Assigned: 2  Penalty: 0\nTruck: 1\nRoutelength: 51\n0 0\n30 40\n31 41\n"
         "Mass: 9  Capacity: 10\nLoad: 2  Assigned: 3  Penalty: 300\n",
         "Truck: 1 Length: 100.0000 Mass: 6\nTruck: 2 Length: 51.4142 Mass: 9\n"
         "Fitness: 151.4142\n"},
        {"the mass follows the load block", flag::PACKING,
         "Fitness: 999\nTruck: 0\nLoad: 2  Assigned: 2\nPenalty: 0  VolSum: 30\n"
         "D: 1 2 3 L: 7 8 9\nD: 2 3 4 L: 17 18 19\nMass: 6  Capacity: 10\n"
         "Truck: 1\nLoad: 0  Assigned: 3\nPenalty: 300  VolSum: 0\nMass: 9  Capacity: 10\n",
         "Truck: 1 Length: 0.0000 Mass: 6\nTruck: 2 Length: 0.0000 Mass: 9\nFitness: 0.0000\n"},
    };
    for (const auto& c : cases) {
        // Masses are set before the plans are made, as an import sets them.
        plans = std::make_unique<test::HandmadePlans>(c.flags, coordinates, 2);
        // The capacity is set before `plan` builds the tours from this world.
        plans->world.massCapacity = 10;
        Individual plan = plans->plan({{0, 1}, {0, 2, 3}});
        plan.fitness = 999;
        const int32_t lengths[] = {100, 51};
        for (int t = 0; t < 2; ++t) {
            Tour& tour = plan.tour(t);
            tour.length = (c.flags & flag::ROUTING) != 0 ? lengths[t] : 0;
            tour.penalty = t == 0 ? 0 : 300;
            tour.massSum = t == 0 ? 6 : 9;
            tour.roomForLoads(2);
            // Truck 0 gets one load and truck 1 two, against 2 and 3 assigned, so neither count
            // can be mistaken for the other in the text. Under PACKING the block below replaces
            // these counts.
            tour.loadedCount = static_cast<int16_t>(t + 1);
        }
        if ((c.flags & flag::PACKING) != 0) {
            Tour& tour = plan.tour(0);
            tour.loaded[0] = Placement{0, {7, 8, 9}, {1, 2, 3}, 0, 100};
            tour.loaded[1] = Placement{0, {17, 18, 19}, {2, 3, 4}, 1, 100};
            tour.loadedCount = 2;
            tour.volSum = 30;
            plan.tour(1).loadedCount = 0;
        }
        EXPECT_EQ(bestPlanText(plan), c.text) << c.why;
        EXPECT_EQ(reportBestText(plan), c.report) << c.why;
    }
}

struct ReportCase {
    const char* why;
    uint32_t flags;
    const char* text;
};

TEST_F(BestPlanTest, ReportTextSumsTheRouteLengths) {
    // The report's fitness is the sum of the lengths it shows, not the stored 999. With RET2DEP,
    // truck 2 adds the way back from (31, 41), sqrt(2642) = 51.4004, to its 51.4142 and gets
    // 102.8146.
    const ReportCase cases[] = {
        {"straight lines from the coordinates, trucks counted from 1", flag::ROUTING,
         "Truck: 1 Length: 100.0000\nTruck: 2 Length: 51.4142\nFitness: 151.4142\n"},
        {"RET2DEP adds the closing legs", flag::ROUTING | flag::RET2DEP,
         "Truck: 1 Length: 200.0000\nTruck: 2 Length: 102.8146\nFitness: 302.8146\n"},
        {"GRMATRIX reports the stored lengths", flag::ROUTING | flag::GRMATRIX,
         "Truck: 1 Length: 100.0000\nTruck: 2 Length: 51.0000\nFitness: 151.0000\n"},
        {"empty routes report 0, closing leg or not", flag::PACKING | flag::RET2DEP,
         "Truck: 1 Length: 0.0000\nTruck: 2 Length: 0.0000\nFitness: 0.0000\n"},
    };
    for (const ReportCase& c : cases) {
        EXPECT_EQ(reportBestText(make(c.flags, 2)), c.text) << c.why;
    }
}

TEST_F(BestPlanTest, ReportGoesToTheInformationBox) {
    const Individual& plan = make(flag::ROUTING, 1);
    reportBest(plan, plans->services);
    // The box receives the report followed by one more line break, hence the two at the end.
    EXPECT_EQ(plans->services.information(), "Truck: 1 Length: 100.0000\nFitness: 100.0000\n\n");
}

TEST_F(BestPlanTest, WriteBestReplacesTheFile) {
    test::TempDir dir;
    const std::string name = dir.path("best.txt");
    // The first plan is the longer one, so any of its text left behind would show after the
    // second. It has to be written before the next `make` call replaces it.
    const Individual& first = make(flag::ROUTING | flag::PACKING, 2);
    ASSERT_TRUE(writeBest(first, plans->services, name));
    const Individual& second = make(flag::ROUTING | flag::LISP, 1);
    ASSERT_TRUE(writeBest(second, plans->services, name));
    EXPECT_EQ(dir.read("best.txt"), "(Truck: 0\n((0 0)(60 80)))");
}

TEST_F(BestPlanTest, FailedWriteIsReportedAndKeepsThePreviousFile) {
    test::TempDir dir;
    const Individual& plan = make(flag::ROUTING, 1);
    const std::string missing = dir.path("missing/best.txt");
    EXPECT_FALSE(writeBest(plan, plans->services, missing));
    // Taking the message must also clear it, because the check after the second failure expects
    // that failure's message alone.
    EXPECT_EQ(plans->services.takeInformation(), "Write Error (" + missing + ") !\n");

    const std::string name = dir.write("best.txt", "previous plan");
    {
        // The limit is far shorter than the plan text, so the write fails partway. The inner block
        // ends the limit before the file is read back.
        test::FileSizeLimit full(4);
        EXPECT_FALSE(writeBest(plan, plans->services, name));
    }
    EXPECT_EQ(plans->services.takeInformation(), "Write Error (" + name + ") !\n");
    // The old content has to survive a failed write, so the target must not be emptied before the
    // new text is completely written.
    EXPECT_EQ(dir.read("best.txt"), "previous plan");
}

} // namespace
} // namespace halvane
