/*
 * Checks the one map window that takes the place of the separate route and truck windows when a
 * world has six tours. SetUp sets the number of tours, rebuilds the views and only then copies the
 * tours in, so that the copies reach the new views. The tests ask the map through visitAt() what
 * lies at a pixel and send Qt events straight to the window, so they depend neither on fixed city
 * positions nor on a real pointer.
 */
#include "workbench_fixture.h"

#include "shell/commands.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>

namespace halvane {
namespace {

// A world of four trucks given six tours by hand, as a fleet world will have
// them: genesis makes no more here. The six tours reach the views through the
// display, as the statistics hand them a new best plan.
class FleetMapWindowTest : public test::WorkbenchTest {
protected:
    void SetUp() override {
        makeWorld(flag::ROUTING | flag::PACKING | flag::RET2DEP, 4);
        // Has to come before rebuildViews(), so that the views are built for six tours.
        world().tourCount = 6;
        window().rebuildViews();
        const Individual& best = world().populations[0]->individual(0);
        // Genesis made four tours, so t % 4 gives tours 4 and 5 the contents of 0 and 1.
        for (int t = 0; t < 6; ++t) {
            window().copyRouteTour(t, best.tours[static_cast<std::size_t>(t % 4)]);
            window().copyTruckTour(t, best.tours[static_cast<std::size_t>(t % 4)]);
            window().repaintRouteView(t);
            window().repaintTruckView(t);
        }
        window().show();
        window().runCommand(Command::Arrange);
        spin(3);
    }

    FleetMap& map() { return window().views().fleet; }
    ViewWindow& mapWindow() { return *window().viewWindow(map().window.handle); }

    // The middle of a mark where the pointer finds a city other than the
    // depot, so that a zoom's rounding leaves it over the mark.
    QPoint cityAt() {
        // Stops at the first pixel over a city; a depot has a negative truck and is passed over.
        for (int y = 0; y < mapWindow().height(); ++y) {
            for (int x = 0; x < mapWindow().width(); ++x) {
                const auto visit = map().visitAt(world(), {x, y});
                if (visit && visit->truck >= 0) {
                    // Walks right, then down from the middle column, while the same visit is
                    // found. A mark met at (10, 20) that reaches to x 16 and y 26 gives (13, 23).
                    int right = x;
                    while (map().visitAt(world(), {right + 1, y}) == visit) {
                        ++right;
                    }
                    const int middle = (x + right) / 2;
                    int below = y;
                    while (map().visitAt(world(), {middle, below + 1}) == visit) {
                        ++below;
                    }
                    return {middle, (y + below) / 2};
                }
            }
        }
        ADD_FAILURE() << "no city mark";
        return {};
    }
};

TEST_F(FleetMapWindowTest, OneWindowShowsEveryTourAndNoTruckViewOpens) {
    ASSERT_NE(window().viewWindow(map().window.handle), nullptr);
    for (int t = 0; t < ViewSet::count; ++t) {
        EXPECT_FALSE(window().views().routes[t].window.exists()) << t;
        EXPECT_FALSE(window().views().trucks[t].window.exists()) << t;
    }
    // repaint() paints at once, so the title below is read after a finished painting.
    mapWindow().repaint();
    EXPECT_TRUE(mapWindow().windowTitle().startsWith("Fleet map: 6 of 6 trucks in use, L:"))
        << mapWindow().windowTitle().toStdString();
    EXPECT_EQ(map().window.width, mapWindow().width() - FleetMap::border);
    EXPECT_TRUE(mapWindow().isVisible()) << "Arrange shows the map";
}

TEST_F(FleetMapWindowTest, HoverNamesTheTruckAndTheWheelAndADragMoveThePicture) {
    ViewWindow& w = mapWindow();
    const QPoint city = cityAt();
    const auto visit = map().visitAt(world(), {city.x(), city.y()});
    ASSERT_TRUE(visit);
    EXPECT_EQ(w.toolTipAt(city).toStdString(), FleetMap::describe(world(), *visit));
    EXPECT_TRUE(w.toolTipAt(city).contains(", truck ")) << w.toolTipAt(city).toStdString();

    // An angle delta of 120 is one notch of a common wheel and zooms in by 1.25.
    QWheelEvent wheel(city, w.mapToGlobal(city), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&w, &wheel);
    EXPECT_DOUBLE_EQ(map().zoom.factor(), 1.25);
    EXPECT_EQ(map().visitAt(world(), {city.x(), city.y()}), visit) << "the city stays put";
    const auto send = [&w](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, w.mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(&w, &event);
    };
    send(QEvent::MouseButtonPress, city, Qt::LeftButton);
    send(QEvent::MouseMove, city + QPoint(15, 5), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, city + QPoint(15, 5), Qt::NoButton);
    // The drag moves the picture pixel for pixel even when zoomed, so the city is now 15 to the
    // right and 5 down.
    EXPECT_EQ(map().visitAt(world(), {city.x() + 15, city.y() + 5}), visit);
    send(QEvent::MouseButtonDblClick, city, Qt::LeftButton);
    EXPECT_TRUE(map().zoom.identity());
}

} // namespace
} // namespace halvane
