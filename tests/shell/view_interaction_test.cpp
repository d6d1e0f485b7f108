/*
 * Sends synthetic wheel, mouse, key and tooltip events straight to the route and truck windows,
 * then reads the outcome from the views, the tooltip or the window title. Most tests share a world
 * of two trucks with both halves on, built anew for each. Those that aim at the depot search for
 * its pixels first instead of assuming a place. The rest cover menu options and a route file shown
 * in place of the plans.
 */
#include "workbench_fixture.h"

#include "shell/commands.h"
#include "world/import.h"

#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>

namespace halvane {
namespace {

// Both halves, two trucks, the views arranged.
class ViewInteractionTest : public test::WorkbenchTest {
protected:
    void SetUp() override {
        // The world has to exist first, because the helpers index its views by truck, 0 or 1. The
        // event turns at the end let pending show and layout events arrive before a test reads
        // sizes or pixels.
        makeWorld(flag::ROUTING | flag::PACKING | flag::RET2DEP, 2);
        window().show();
        window().runCommand(Command::Arrange);
        spin(3);
    }

    RouteView& route(int t) { return window().views().routes[t]; }
    TruckView& truck(int t) { return window().views().trucks[t]; }
    QAction* action(const char* name) { return window().findChild<QAction*>(name); }

    static void wheel(QWidget& w, QPoint at, int delta) {
        // The angle delta counts eighths of a degree, so 120 is one notch of a common wheel and
        // 240 is two.
        QWheelEvent event(at, w.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&w, &event);
    }
    static void mouse(QWidget& w, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, w.mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(&w, &event);
    }
    static void drag(QWidget& w, QPoint from, QPoint to) {
        mouse(w, QEvent::MouseButtonPress, from, Qt::LeftButton);
        mouse(w, QEvent::MouseMove, to, Qt::LeftButton);
        // The buttons are the state after the event: none once released, while the press and the
        // move still hold the left one.
        mouse(w, QEvent::MouseButtonRelease, to, Qt::NoButton);
    }
    // The centre of the depot's mark in route view t: the middle of the
    // pixels where the pointer finds it.
    QPoint depotAt(int t) {
        long sumX = 0;
        long sumY = 0;
        long count = 0;
        for (int y = 0; y < routeWindow(t).height(); ++y) {
            for (int x = 0; x < routeWindow(t).width(); ++x) {
                if (route(t).cityAt(world(), {x, y}) == 0) {
                    sumX += x;
                    sumY += y;
                    ++count;
                }
            }
        }
        // Guards the division below. The failure is not fatal, since a function that returns a
        // value cannot use a fatal assertion, so the caller goes on with (0, 0).
        if (count == 0) {
            ADD_FAILURE() << "no depot mark";
            return {};
        }
        // For a row of hits at x 10 to 14 the sum is 60 over 5 pixels, which gives 12.
        return {static_cast<int>(sumX / count), static_cast<int>(sumY / count)};
    }
};

TEST_F(ViewInteractionTest, TheWheelZoomsAboutThePointerAndADragPansTheRouteView) {
    ViewWindow& w = routeWindow(0);
    const QPoint depot = depotAt(0);
    wheel(w, depot, 240);
    EXPECT_DOUBLE_EQ(route(0).zoom.factor(), 1.25 * 1.25);
    EXPECT_EQ(route(0).cityAt(world(), {depot.x(), depot.y()}), 0) << "the depot stays put";
    drag(w, depot, depot + QPoint(20, 10));
    EXPECT_EQ(route(0).cityAt(world(), {depot.x() + 20, depot.y() + 10}), 0);
    EXPECT_EQ(route(1).zoom.factor(), 1.0) << "the other view keeps its picture";
    mouse(w, QEvent::MouseButtonDblClick, depot, Qt::LeftButton);
    EXPECT_TRUE(route(0).zoom.identity());
}

TEST_F(ViewInteractionTest, TheTruckViewTurnsAllRoundZoomsAndHomeResetsIt) {
    ViewWindow& w = truckWindow(0);
    drag(w, {10, 10}, {410, 10}); // 200 degrees
    // The drag is 400 pixels wide, half a degree each; a result past 180 shows that the azimuth is
    // not held to half a turn.
    EXPECT_DOUBLE_EQ(truck(0).azimuth, 235.0);
    wheel(w, {50, 50}, -120);
    EXPECT_DOUBLE_EQ(truck(0).zoom.factor(), 1 / 1.25);
    QTest::keyClick(&w, Qt::Key_Home);
    EXPECT_DOUBLE_EQ(truck(0).azimuth, TruckView::standardAzimuth);
    EXPECT_TRUE(truck(0).zoom.identity());
}

TEST_F(ViewInteractionTest, HoverNamesTheCityAndTheBox) {
    ViewWindow& w = routeWindow(0);
    const QPoint depot = depotAt(0);
    EXPECT_TRUE(w.toolTipAt(depot).startsWith("Depot, city 0 ("));
    EXPECT_TRUE(w.toolTipAt({-50, -50}).isEmpty());
    QHelpEvent help(QEvent::ToolTip, depot, w.mapToGlobal(depot));
    QApplication::sendEvent(&w, &help);
    EXPECT_TRUE(QToolTip::text().startsWith("Depot, city 0")) << QToolTip::text().toStdString();
    QToolTip::hideText();

    // Some pixel of the truck view shows a box, which names its step and stop.
    ViewWindow& t = truckWindow(0);
    QString found;
    // Every third pixel both ways is enough to hit a box and tests about a ninth of the window;
    // both loops end at the first hit. With no hit the empty text fails the check below.
    for (int y = 0; y < t.height() && found.isEmpty(); y += 3) {
        for (int x = 0; x < t.width() && found.isEmpty(); x += 3) {
            const QString text = t.toolTipAt({x, y});
            if (text.contains("stop")) {
                found = text;
            }
        }
    }
    EXPECT_TRUE(found.startsWith("Step ")) << found.toStdString();
}

TEST_F(ViewInteractionTest, ViewMenuOptionsReachTheViews) {
    for (const char* name : {"markDepot", "truckOutline", "boxesByStop"}) {
        QAction* option = action(name);
        ASSERT_NE(option, nullptr) << name;
        EXPECT_FALSE(option->isChecked()) << "the standard pictures come first";
        EXPECT_FALSE(option->shortcut().isEmpty()) << name;
    }
    action("boxesByStop")->trigger();
    EXPECT_TRUE(truck(1).byStop);
    action("markDepot")->trigger();
    EXPECT_TRUE(route(0).markDepot);
    // Turned away from the standard first, so that the reset has something to undo.
    truck(0).turn(45, 0);
    action("resetZoom")->trigger();
    EXPECT_EQ(truck(0).azimuth, TruckView::standardAzimuth);

    EXPECT_TRUE(action("boxesByStop")->isEnabled());
}

using ViewMenuTest = test::WorkbenchTest;

TEST_F(ViewMenuTest, ByStopIsDisabledWithoutRoutes) {
    makeWorld(flag::PACKING, 1);
    EXPECT_FALSE(window().findChild<QAction*>("boxesByStop")->isEnabled())
        << "without routes there are no stops";
}

TEST_F(ViewInteractionTest, AMeasuredRouteFileShowsUntilTheNextBestPlan) {
    const int n = world().getCities();
    MeasuredRoute measured;
    measured.tours.resize(2);
    for (int16_t c = 0; c < n; ++c) {
        measured.tours[c % 2].push_back(c);
    }
    // Round figures not computed from the tours, so the titles match only if they show the lengths
    // handed in.
    measured.lengths = {100.0, 200.0};
    window().showRouteFile(measured);
    routeWindow(0).repaint();
    routeWindow(1).repaint();
    EXPECT_TRUE(routeWindow(0).windowTitle().startsWith("R:1 Route file L:100.00"));
    EXPECT_TRUE(routeWindow(1).windowTitle().startsWith("R:2 Route file L:200.00"));
    // Only the first truck receives a tour of the population, so only its title is checked for
    // losing the route file's mark.
    window().copyRouteTour(0, world().populations[0]->individual(0).tours[0]);
    routeWindow(0).repaint();
    EXPECT_TRUE(routeWindow(0).windowTitle().startsWith("R:1 L:"));
}

} // namespace
} // namespace halvane
