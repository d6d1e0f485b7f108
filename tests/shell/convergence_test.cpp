/*
 * Runs a small world through the window's commands and compares the recorded convergence points,
 * and the series drawn from them, with the state of the run. Points are collected whether or not
 * the chart is visible, but the series fill only when the chart is redrawn or shown. A test
 * therefore redraws or shows the chart before it expects points in a series, while the recorded
 * points can be read at once.
 */
#include "modal_answerer.h"
#include "workbench_fixture.h"

#include "shell/commands.h"
#include "shell/convergence_window.h"

#include <QChart>
#include <QLineSeries>

namespace halvane {
namespace {

// A routing world that stops after ten generations.
class ConvergenceTest : public test::WorkbenchTest {
protected:
    void SetUp() override {
        setup().setStopAtGeneration(10);
        makeWorld(setup().getFlags(), 1);
    }

    ConvergenceWindow& chart() { return window().convergenceWindow(); }

    QLineSeries& series(int k) { return *static_cast<QLineSeries*>(chart().chart().series()[k]); }

    void run() {
        window().runCommand(Command::Start);
        runUntilStopped(1000);
        ASSERT_EQ(generation(), 10);
    }
};

TEST_F(ConvergenceTest, TheChartGetsOnePointPerGenerationSinceGenesis) {
    window().runCommand(Command::Convergence);
    ASSERT_TRUE(chart().isVisible());
    run();
    chart().redraw();
    const std::vector<ConvergencePoint>& points = window().convergence().points();
    ASSERT_EQ(points.size(), 10u); // genesis evaluated generation 1
    for (std::size_t k = 0; k < points.size(); ++k) {
        EXPECT_EQ(points[k].generation, static_cast<int32_t>(k + 1));
    }
    const Population& p = *world().populations[0];
    EXPECT_EQ(points.back().best, p.best);
    EXPECT_EQ(points.back().mean, p.mean);
    EXPECT_EQ(points.back().poor, p.poor);
    // An ASSERT, because series(k) below indexes the list without a check of its own.
    ASSERT_EQ(chart().chart().series().size(), 3);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(series(k).count(), 10);
    }
    EXPECT_EQ(series(0).name(), "Best");
    // Index 9 is the tenth point, at x = 10 since generations count from 1.
    EXPECT_EQ(series(0).at(9), QPointF(10, p.best));
    EXPECT_EQ(series(2).at(9), QPointF(10, p.poor));
}

TEST_F(ConvergenceTest, AHiddenChartIsNotRedrawnButCatchesUpWhenShown) {
    run();
    EXPECT_EQ(series(0).count(), 0);
    chart().show();
    EXPECT_EQ(series(0).count(), 10);
}

TEST_F(ConvergenceTest, ANewWorldStartsANewChart) {
    run();
    test::ModalAnswerer answerer(test::acceptModal); // "This will destroy your Population"
    makeWorld(setup().getFlags(), 1);
    // Genesis of the new world leaves one point; eleven would mean the old ten were kept.
    EXPECT_EQ(window().convergence().points().size(), 1u);
    window().runCommand(Command::DestroyWorld);
    EXPECT_TRUE(window().convergence().points().empty());
}

} // namespace
} // namespace halvane
