/*
 * These tests cover the set of route and truck views, the fleet map and table that can replace
 * them, and the packing inspection that works on the truck views. Genesis makes a world,
 * rebuildViews opens the windows that suit its flags and size, and tours are then copied into the
 * views. Window operations are recorded as text by fake windows, which number the windows in order
 * of creation. Genesis must come before rebuildViews, which reads the world to choose the windows.
 */
#include "views/view_set.h"

#include "base/random.h"
#include "engine/genesis.h"
#include "engine/population.h"
#include "engine/statistics.h"
#include "support/fake_windows.h"
#include "support/plan_world.h"
#include "support/recording_services.h"
#include "views/inspection.h"
#include "world/import.h"
#include "world/world.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace halvane {
namespace {

using test::FakeWindows;

// Counts what the statistics ask of the screen.
class CountingDisplay : public Display {
public:
    int statusDrawn = 0;
    int viewsRepainted = 0;

    // Tours sent by the statistics are dropped here. A view therefore holds what a test copies
    // into it or what the view set itself hands over.
    void copyRouteTour(int, const Tour&) override {}
    void copyTruckTour(int, const Tour&) override {}
    void drawStatus() override { ++statusDrawn; }
    void repaintRouteView(int) override { ++viewsRepainted; }
    void repaintTruckView(int) override { ++viewsRepainted; }
};

// A world made by genesis with the given flags and truck count.
class ViewSetTest : public testing::Test {
protected:
    ViewSetTest() : world(services), statistics(display) {}

    // Replaces the whole flag word, so a second call keeps nothing of the first call's flags. It
    // returns nothing because ASSERT_EQ can be used only in a function returning void.
    void makeWorld(uint32_t flags, int16_t trucks) {
        setup.setFlagWord(flags);
        setup.setTrucks(trucks);
        AcceptingDialogs dialogs;
        ASSERT_EQ(genesis(GenesisMode::New, world, setup, statistics, random, dialogs),
                  GenesisResult::Created);
    }

    // Looked up anew at each call, so after a second genesis it gives the new plan.
    const Individual& best() const { return world.populations[0]->individual(0); }

    // Members are initialised in the order of declaration, so the services must stand before the
    // world and the display before the statistics that are built with them.
    test::RecordingServices services;
    halvane::Setup setup;
    World world;
    CountingDisplay display;
    Statistics statistics;
    Random random;
    FakeWindows windows;
    ViewSet views;
};

TEST_F(ViewSetTest, RebuildMakesTheWindowsOfTheWorldsTrucksAndRefreshes) {
    makeWorld(flag::ROUTING | flag::PACKING, 2);
    views.rebuildViews(world, statistics, windows);
    EXPECT_EQ(windows.calls,
              (std::vector<std::string>{"create route 1", "show 1", "create truck 2", "show 2",
                                        "create route 3", "show 3", "create truck 4", "show 4"}));
    EXPECT_EQ(views.routes[1].truckNumber, 2);
    EXPECT_EQ(display.statusDrawn, 1);

    // A second genesis first destroys every window.
    windows.calls.clear();
    makeWorld(flag::PACKING, 1);
    views.rebuildViews(world, statistics, windows);
    // Handles are not used again: after four windows the next is 5. With PACKING alone the truck
    // gets no route window, and the first route view is left without one.
    EXPECT_EQ(windows.calls, (std::vector<std::string>{"destroy 1", "destroy 2", "destroy 3",
                                                       "destroy 4", "create truck 5", "show 5"}));
    EXPECT_FALSE(views.routes[0].window.exists());
}

TEST_F(ViewSetTest, LookupSearchesRouteViewsFirstAndIgnoresTheKind) {
    makeWorld(flag::ROUTING | flag::PACKING, 2);
    views.rebuildViews(world, statistics, windows);
    // The result is the index of the truck, not of the window: the second route window and the
    // second truck window both give 1.
    EXPECT_EQ(views.lookupView(views.routes[1].window.handle, services), 1);
    EXPECT_EQ(views.lookupView(views.trucks[1].window.handle, services), 1);
    EXPECT_EQ(views.lookupView(views.trucks[0].window.handle, services), 0);
}

TEST_F(ViewSetTest, LookupOfAWindowOfNoViewIsFatal) {
    // No windows have been made in this test. Handle 0 is what a view without a window holds, so a
    // plain comparison would match the first view; the lookup must refuse it just like the unknown
    // 99.
    for (WindowHandle handle : {WindowHandle{0}, WindowHandle{99}}) {
        // The call ends the process, so EXPECT_EXIT runs it in a child process. The text is
        // matched against the message as printed, spelling included.
        EXPECT_EXIT(views.lookupView(handle, services), testing::ExitedWithCode(1),
                    "Identification Faild !");
    }
}

TEST_F(ViewSetTest, DestroyingForgetsEveryHandle) {
    makeWorld(flag::ROUTING, 3);
    views.rebuildViews(world, statistics, windows);
    windows.calls.clear();
    views.destroyWindows(windows);
    EXPECT_EQ(windows.calls, (std::vector<std::string>{"destroy 1", "destroy 2", "destroy 3"}));
    // The handles must be cleared as well as the windows destroyed, otherwise a lookup or a later
    // rebuild would still find them.
    EXPECT_TRUE(std::none_of(views.routes.begin(), views.routes.end(),
                             [](const RouteView& v) { return v.window.exists(); }));
}

TEST_F(ViewSetTest, ViewsCopyTheBestPlansTours) {
    makeWorld(flag::ROUTING | flag::PACKING, 1);
    const Tour& tour = best().tours[0];
    views.routes[0].copyTour(tour);
    views.trucks[0].copyTour(tour);
    EXPECT_EQ(views.routes[0].cityCount, tour.cityCount);
    // Compares just the first cityCount entries, the part of the array that belongs to the tour.
    EXPECT_TRUE(std::equal(tour.cities.begin(), tour.cities.begin() + tour.cityCount,
                           views.routes[0].cities.begin()));
    EXPECT_EQ(views.routes[0].length, tour.length);
    EXPECT_EQ(views.trucks[0].loadedCount, tour.loadedCount);
    EXPECT_EQ(views.trucks[0].volSum, tour.volSum);
    EXPECT_EQ(views.trucks[0].loaded[0].location, tour.loaded[0].location);
}

TEST_F(ViewSetTest, ARouteFilesToursGoToTheirTrucksViewsAndTheRestToTheLast) {
    makeWorld(flag::ROUTING, 2);
    views.rebuildViews(world, statistics, windows);
    // Three tours for two trucks: the first goes to truck 1, the other two to truck 2. Its title
    // adds them up, 20 + 30 = 50 for the length and 2 + 3 = 5 for the cities, with the depot
    // counted once per tour.
    MeasuredRoute measured{{{0, 1, 2}, {0, 3}, {0, 4, 5}}, {10.0, 20.0, 30.0}};
    views.showRouteFile(measured, world);
    EXPECT_EQ(views.routes[0].title(), "R:1 Route file L:10.00 C:3");
    EXPECT_EQ(views.routes[1].title(), "R:2 Route file L:50.00 C:5");
    EXPECT_FALSE(views.routes[2].showsFile()) << "no third truck";
    views.routes[0].zoom.zoomAt({5, 5}, 2.0);
    // A new world starts with the standard pictures.
    views.rebuildViews(world, statistics, windows);
    EXPECT_FALSE(views.routes[0].showsFile());
    EXPECT_FALSE(views.routes[1].showsFile());
    EXPECT_TRUE(views.routes[0].zoom.identity());
}

TEST_F(ViewSetTest, OptionsReachEveryViewAndResetRestoresTheStandardViewpoint) {
    // No world has been made, so the options must reach views that have no window.
    views.setOptions({true, true, true});
    views.trucks[3].turn(100, 0);
    views.trucks[1].zoom.zoomAt({0, 0}, 2.0);
    for (int i = 0; i < ViewSet::count; ++i) {
        EXPECT_TRUE(views.routes[i].markDepot);
        EXPECT_TRUE(views.trucks[i].outline);
        EXPECT_TRUE(views.trucks[i].byStop);
    }
    // Despite its name this also puts back the viewpoint, which the turn had moved from the
    // standard azimuth.
    views.resetZoom();
    EXPECT_EQ(views.trucks[3].azimuth, TruckView::standardAzimuth);
    EXPECT_TRUE(views.trucks[1].zoom.identity());
    views.setOptions({});
    EXPECT_FALSE(views.routes[0].markDepot || views.trucks[0].outline || views.trucks[0].byStop);
}

TEST_F(ViewSetTest, TheFleetMapStandsInForWorldsBeyondFourToursOr128Cities) {
    struct Case {
        int16_t tours;
        int16_t cities;
        bool fleet;
    };
    // Four tours and 128 cities are the last values that still fit the separate views; going
    // beyond either one is enough for the fleet map.
    const Case cases[] = {{4, 128, false}, {5, 128, true}, {4, 129, true}, {207, 1001, true}};
    for (const Case& c : cases) {
        world.tourCount = c.tours;
        world.setCitiesInUse(c.cities);
        EXPECT_EQ(ViewSet::needsFleetMap(world), c.fleet) << c.tours << " tours, " << c.cities;
    }
}

// Genesis makes at most four trucks here; the six tours are set by hand.
TEST_F(ViewSetTest, AFleetWorldOpensTheFleetMapAloneAndItTakesEveryTour) {
    makeWorld(flag::ROUTING | flag::PACKING, 4);
    world.tourCount = 6;
    // Genesis hands its plan to the views before the world's windows are made.
    for (int t = 0; t < 6; ++t) {
        // The plan has four tours, so trucks 5 and 6 get those of trucks 1 and 2 again: 4 % 4 = 0
        // and 5 % 4 = 1.
        const Tour& tour = best().tours[static_cast<std::size_t>(t % 4)];
        views.copyRouteTour(world, t, tour);
        views.copyTruckTour(world, t, tour);
    }
    views.rebuildViews(world, statistics, windows);
    EXPECT_EQ(windows.calls, (std::vector<std::string>{"create fleet 1", "show 1"}));
    EXPECT_TRUE(views.showsFleetMap());
    EXPECT_EQ(views.lookupView(views.fleet.window.handle, services), 0);
    // A search from the end that may start only at position 0 is a test for a prefix; the rest of
    // the title is left open. The count of 6 shows that the tours copied before the rebuild have
    // survived it.
    EXPECT_EQ(views.fleet.title().rfind("Fleet map: 6 of 6 trucks in use", 0), 0u);
    EXPECT_EQ(views.routes[0].cityCount, 0) << "no route view takes a tour";
    EXPECT_EQ(views.trucks[0].loadedCount, 0) << "no truck view either";

    windows.calls.clear();
    for (int t = 0; t < 6; ++t) {
        views.repaintRouteView(t, windows);
        views.repaintTruckView(t, windows);
    }
    // Twelve requests give six repaints, since a truck's route and load share the one window and
    // it is not repainted for both.
    EXPECT_EQ(windows.calls, std::vector<std::string>(6, "repaint 1"));
    views.showRouteFile(MeasuredRoute{{{0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}}, {}}, world);
    // The count comes from the file's five tours, not from the world's six. The file gives no
    // lengths, so the sum is 0.00.
    EXPECT_EQ(views.fleet.title(), "Fleet map: route file, 5 of 5 tours in use, L:0.00");
    EXPECT_FALSE(views.routes[3].showsFile());

    const Layout layout = views.layout(world, 1200, 800);
    // The main window takes the upper half of the 800 rows. The fleet map gets the lower half,
    // from y 400 on.
    EXPECT_EQ(layout.main, (Rect{0, 0, 1200, 400}));
    EXPECT_TRUE(std::none_of(layout.trucks.begin(), layout.trucks.end(),
                             [](const auto& r) { return r.has_value(); }));
    windows.calls.clear();
    views.place(layout, windows);
    EXPECT_EQ(windows.calls, (std::vector<std::string>{"place 1 0,400 1200x400"}));

    // Without ROUTING nothing shows; a world of four trucks has its windows again.
    world.clearFlags(flag::ROUTING);
    windows.calls.clear();
    views.rebuildViews(world, statistics, windows);
    // The old window goes although the world still has six tours: the fleet map needs ROUTING, and
    // PACKING by itself does not open it.
    EXPECT_EQ(windows.calls, (std::vector<std::string>{"destroy 1"}));
    makeWorld(flag::ROUTING, 2);
    views.rebuildViews(world, statistics, windows);
    EXPECT_FALSE(views.showsFleetMap());
    // The same call left the route views empty while the fleet map was shown; now it reaches the
    // second route view again.
    views.copyRouteTour(world, 1, best().tours[1]);
    EXPECT_EQ(views.routes[1].cityCount, best().tours[1].cityCount);
}

// The inspection of a two-truck packing plan.
class InspectionTest : public ViewSetTest {
protected:
    // With PACKING alone the windows are those of the two truck views, numbered 1 and 2. The calls
    // are cleared so that a test sees just the repaints of the inspection.
    void SetUp() override {
        makeWorld(flag::PACKING, 2);
        views.rebuildViews(world, statistics, windows);
        windows.calls.clear();
    }

    // Read from the population's plan, not from the view, so it remains the full count while the
    // inspection shortens what is shown.
    int16_t loaded(int truck) const { return best().tours[truck].loadedCount; }
};

TEST_F(InspectionTest, LessTakesPacksAwayButLeavesOneInEveryTruck) {
    PackingInspection inspection(best());
    // With at least four packs, taking away three leaves one or more, so the exact difference can
    // be expected for the first truck. The second truck may hold fewer: with 3 packs, 3 - 3 = 0 is
    // raised to 1.
    ASSERT_GE(loaded(0), 4);
    for (int press = 1; press <= 3; ++press) {
        inspection.less(views, windows);
    }
    EXPECT_EQ(inspection.caption(), "Take away 3 Packs.");
    EXPECT_EQ(views.trucks[0].loadedCount, loaded(0) - 3);
    EXPECT_EQ(views.trucks[1].loadedCount, std::max(1, loaded(1) - 3));
    EXPECT_EQ(windows.calls, (std::vector<std::string>{"repaint 1", "repaint 2", "repaint 1",
                                                       "repaint 2", "repaint 1", "repaint 2"}));
    for (int press = 0; press < 128; ++press) {
        inspection.less(views, windows);
    }
    EXPECT_EQ(views.trucks[0].loadedCount, 1);
    EXPECT_EQ(views.trucks[1].loadedCount, 1);
}

TEST_F(InspectionTest, MoreAtZeroShowsTheFullLoad) {
    PackingInspection inspection(best());
    inspection.less(views, windows);
    inspection.more(views, windows);
    // The first press brings the count from 1 back to 0; this second one must leave it there
    // instead of going negative.
    inspection.more(views, windows);
    EXPECT_EQ(inspection.takeAway(), 0);
    EXPECT_EQ(inspection.caption(), "Take away 0 Packs.");
    EXPECT_EQ(views.trucks[0].loadedCount, loaded(0));
    EXPECT_EQ(views.trucks[1].loadedCount, loaded(1));
}

TEST_F(InspectionTest, ThePopulationIsNeverTouched) {
    const int32_t fitness = best().fitness;
    const int16_t before = loaded(0);
    {
        // The inner block ends the inspection before the checks, so its destruction is covered
        // too.
        PackingInspection inspection(best());
        inspection.less(views, windows);
        inspection.less(views, windows);
    }
    EXPECT_EQ(best().fitness, fitness);
    EXPECT_EQ(loaded(0), before);
}

// A truck view numbers the stops of cities past the first 128.
TEST(ViewSetLargePlanTest, ATruckViewNumbersTheStopsOfEveryCity) {
    test::PlanWorld pw;
    std::vector<test::Spot> spots;
    for (int16_t i = 0; i < 300; ++i) {
        // Lays the cities out in rows of 30, 30 apart. City 250 is in column 10 of row 8, at (300,
        // 240).
        spots.push_back({static_cast<int16_t>(i % 30 * 30), static_cast<int16_t>(i / 30 * 30)});
    }
    pw.make(flag::ROUTING | flag::PACKING | flag::RET2DEP, spots, 6);
    Tour tour = pw.routeTour({0, 250, 299, 5});
    tour.roomForLoads(3);
    for (const int16_t city : {250, 299, 5}) {
        // The packs are loaded in route order and the depot's is left out, so the stops read 1, 2,
        // 3. They are indexed by loaded box, not by city, which is why city 299 needs no more room
        // than city 5.
        tour.loaded[static_cast<std::size_t>(tour.loadedCount++)] =
            pw.world.cities[static_cast<std::size_t>(city)].pack;
    }
    TruckView shown;
    shown.copyTour(tour);
    EXPECT_EQ(std::vector<int16_t>(shown.stops.begin(), shown.stops.begin() + shown.loadedCount),
              (std::vector<int16_t>{1, 2, 3}));
}

} // namespace
} // namespace halvane

namespace halvane {
namespace {

// The single window: a world of two trucks on the fleet map and in the
// table, no window per truck, and the picked truck's load.
TEST_F(ViewSetTest, TheSingleWindowShowsASmallWorldOnTheFleetMapAndInTheTable) {
    makeWorld(flag::ROUTING | flag::PACKING, 2);
    // Set before the rebuild, which chooses the windows. Two trucks would otherwise get windows of
    // their own.
    views.setSingleWindow(true);
    views.rebuildViews(world, statistics, windows);
    EXPECT_EQ(windows.calls, (std::vector<std::string>{"create fleet 1", "show 1"}));
    EXPECT_TRUE(views.showsFleetMap());
    for (int t = 0; t < 2; ++t) {
        views.copyRouteTour(world, t, best().tour(t));
        views.copyTruckTour(world, t, best().tour(t));
    }
    EXPECT_EQ(views.fleet.length(), best().tour(0).length + best().tour(1).length);
    ASSERT_EQ(views.table.rows().size(), 2u);
    EXPECT_EQ(views.table.rows()[1].length, best().tour(1).length);
    // Handle 0 stands for a view without a window.
    EXPECT_EQ(views.routes[0].window.handle, 0u);
    EXPECT_EQ(views.trucks[0].loadedCount, 0) << "the classic views get nothing";
    EXPECT_EQ(views.picked.truckNumber, 1);
    EXPECT_EQ(views.picked.loadedCount, best().tour(0).loadedCount);

    // Picking counts from 0 while truck numbers count from 1, so index 1 selects truck 2.
    views.pick(1);
    views.copyTruckTour(world, 1, best().tour(1));
    EXPECT_EQ(views.fleet.selected, 1);
    EXPECT_EQ(views.picked.truckNumber, 2);

    // Back to the classic windows, the table stays empty.
    views.setSingleWindow(false);
    // The rebuild is what brings the classic windows back; two trucks are too few to call for the
    // fleet map by themselves.
    views.rebuildViews(world, statistics, windows);
    EXPECT_FALSE(views.showsFleetMap());
    EXPECT_TRUE(views.table.rows().empty());
}

} // namespace
} // namespace halvane
