/*
 * Drives the run guide of a live main window with made-up running times and checks when it stops a
 * run, reports convergence and offers its button. The tests write the population's best or diff
 * directly, pass a time to afterGeneration and read back the message, the world's running flag or
 * a widget. Times rise throughout a test, because each verdict rests on the span since an earlier
 * call.
 */
#include "workbench_fixture.h"

#include "shell/run_guide.h"

#include <QAction>
#include <QPushButton>

namespace halvane {
namespace {

// The guide's clock is the running time it is given, so the tests name the seconds.
class RunGuideTest : public test::WorkbenchTest {
protected:
    void SetUp() override {
        makeWorld(flag::ROUTING, 1);
        // The world is started directly and not through the Start command, so the window has to be
        // told to update its actions.
        world().start();
        window().updateActions();
    }
    RunGuide& guide() { return window().runGuide(); }
    Population& population() { return *world().populations[0]; }
    QPushButton& disturb() { return *guide().findChild<QPushButton*>("guideDisturb"); }
};

TEST_F(RunGuideTest, StallLimitStopsARunWhoseBestHasNotFallenSinceStart) {
    guide().setStallLimit(10);
    EXPECT_EQ(guide().findChild<QAction*>("stallLimit")->text(), "Stall &Limit (10 s) ...");
    const int32_t best = population().best;
    guide().afterGeneration(100.0); // the watch starts with the run's first generation
    guide().afterGeneration(110.0);
    EXPECT_EQ(world().running, 1) << "10 s are not more than the limit";
    population().best = best - 1; // a better plan starts the count again
    // 115 is 15 s after the first call and would stop the run had the better plan not restarted
    // the count. From 115 on, 120.5 is 5.5 s and passes, 125.5 is 10.5 s and stops it.
    guide().afterGeneration(105.0 + 10.0);
    guide().afterGeneration(120.5);
    EXPECT_EQ(world().running, 1);
    guide().afterGeneration(125.5);
    EXPECT_EQ(world().running, 0);
    EXPECT_EQ(guide().message(), "Stopped: the best has not fallen for 10 s (Tools / Stall Limit)");

    // Start again: the limit counts from there.
    world().start();
    window().updateActions();
    // 126 is 11 s after the last improvement, so the run survives only if the restart dropped the
    // old count.
    guide().afterGeneration(126.0);
    EXPECT_EQ(world().running, 1);
    EXPECT_EQ(guide().message(), "") << "a new generation ran";
    guide().afterGeneration(136.5);
    EXPECT_EQ(world().running, 0);

    guide().setStallLimit(0);
    EXPECT_EQ(guide().findChild<QAction*>("stallLimit")->text(), "Stall &Limit (off) ...");
    world().start();
    guide().afterGeneration(1000.0);
    guide().afterGeneration(100000.0);
    EXPECT_EQ(world().running, 1) << "no limit";
}

TEST_F(RunGuideTest, ConvergedPopulationIsNamedAfterFiveSecondsWithDisturbOffered) {
    population().diff = 0.0;
    guide().afterGeneration(1.0);
    guide().afterGeneration(1.0 + RunGuide::convergedAfter - 0.1);
    EXPECT_EQ(guide().message(), "");
    EXPECT_TRUE(guide().isHidden());
    population().diff = 0.004; // shown as 0.00 %
    guide().afterGeneration(1.0 + RunGuide::convergedAfter);
    EXPECT_TRUE(guide().message().startsWith("Converged: "));
    EXPECT_FALSE(guide().isHidden());
    EXPECT_FALSE(disturb().isHidden());

    population().diff = 2.5; // diverse again: nothing to say
    guide().afterGeneration(7.0);
    EXPECT_EQ(guide().message(), "");
    population().diff = 0.0;
    guide().afterGeneration(8.0);
    EXPECT_EQ(guide().message(), "") << "the five seconds count anew";
    // 8 to 13 is exactly five seconds: this span counts once reached, while the stall limit has to
    // be exceeded.
    guide().afterGeneration(13.0);
    ASSERT_FALSE(disturb().isHidden());

    // The button runs Disturb, which mutates every member.
    for (int i = 0; i < population().count; ++i) {
        // With every member set to one kind, a different kind afterwards proves that the click did
        // the mutation.
        population().individual(i).kind = OperatorKind::Survivor;
    }
    disturb().click();
    EXPECT_NE(population().individual(0).kind, OperatorKind::Survivor);
    EXPECT_EQ(guide().message(), "");
    EXPECT_TRUE(guide().isHidden());
}

} // namespace
} // namespace halvane
