/*
 * Tests what the workbench draws by grabbing its widgets as images and counting pixels of exact
 * colours. The fixture runs a two-truck world to generation 50 and arranges the windows before
 * each test, so there are routes and loads to draw. Colour counts are compared with loose lower
 * bounds, or with an earlier grab of the same window, which leaves room for differences in fonts
 * and sizes. Two environment variables make the tests save pictures as well.
 */
#include "workbench_fixture.h"

#include "shell/commands.h"
#include "shell/status_area.h"
#include "views/stop_colours.h"

#include <QAction>

#include <QImage>
#include <QPainter>
#include <QScreen>

#include <set>

namespace halvane {
namespace {

// Two trucks, PACKING added to the default flags, 50 generations, then Arrange.
class RenderTest : public test::WorkbenchTest {
protected:
    void SetUp() override {
        setup().setStopAtGeneration(50);
        makeWorld(setup().getFlags() | flag::PACKING, 2);
        window().show();
        window().runCommand(Command::Start);
        runUntilStopped(10000);
        // A fatal failure in SetUp keeps the test body from running on a half-finished world.
        ASSERT_EQ(generation(), 50);
        window().runCommand(Command::Arrange);
    }

    static int count(const QImage& image, QRgb colour) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // The colour must match exactly, so blended pixels at smooth edges are not
                // counted.
                n += image.pixel(x, y) == colour ? 1 : 0;
            }
        }
        return n;
    }

    static std::size_t colours(const QImage& image) {
        std::set<QRgb> seen;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                seen.insert(image.pixel(x, y));
            }
        }
        return seen.size();
    }

    // In RGB32 each pixel reads back with full alpha, as qRgb produces it. The comparisons in
    // count rely on that.
    static QImage grab(QWidget& widget) {
        return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    // The arranged windows as they lie on the screen, each with a title bar.
    QImage screenshot() {
        const QRect screen = window().screen()->geometry();
        QImage shot(screen.size(), QImage::Format_RGB32);
        shot.fill(QColor(0, 96, 96));
        QPainter painter(&shot);
        std::vector<QWidget*> windows{&window()};
        for (int t = 0; t < 2; ++t) {
            windows.push_back(&routeWindow(t));
            windows.push_back(&truckWindow(t));
        }
        for (QWidget* w : windows) {
            // Moves desktop coordinates into the image: on a screen starting at (1920, 0), a
            // window at (1930, 10) is drawn at (10, 10).
            const QRect frame = w->frameGeometry().translated(-screen.topLeft());
            const int bar = w->fontMetrics().height() + 4;
            // The title bar takes its height from the client area, as a frame would.
            w->resize(frame.width(), frame.height() - bar);
            painter.drawImage(frame.topLeft() + QPoint(0, bar), grab(*w));
            painter.fillRect(QRect(frame.topLeft(), QSize(frame.width(), bar)), QColor(0, 0, 128));
            painter.setPen(Qt::white);
            painter.drawText(QRect(frame.topLeft() + QPoint(4, 0), QSize(frame.width() - 4, bar)),
                             Qt::AlignVCenter, w->windowTitle());
            painter.setPen(Qt::black);
            // A one-pixel pen draws the right and bottom edges just outside the rectangle, so it
            // is shrunk by one to stay within the frame.
            painter.drawRect(frame.adjusted(0, 0, -1, -1));
        }
        return shot;
    }
};

TEST_F(RenderTest, ArrangeTilesTheScreenInThreeRows) {
    const QRect screen = window().screen()->geometry();
    const int w = screen.width();
    const int h = screen.height();
    // The main window takes the top row, the routes the middle and the trucks the bottom. On 800 x
    // 600 the second truck lies at (400, 400) and measures 400 x 200.
    EXPECT_EQ(window().frameGeometry(), QRect(0, 0, w, h / 3));
    for (int t = 0; t < 2; ++t) {
        EXPECT_EQ(routeWindow(t).frameGeometry(), QRect(t * (w / 2), h / 3, w / 2, h / 3));
        // The third is taken before doubling: a height of 800 gives 2 * 266 = 532, where 2 * 800 /
        // 3 would be 533.
        EXPECT_EQ(truckWindow(t).frameGeometry(), QRect(t * (w / 2), 2 * (h / 3), w / 2, h / 3));
        EXPECT_FALSE(routeWindow(t).isMinimized());
    }
}

TEST_F(RenderTest, MainWindowAndViewsAreDrawnAfterARun) {
    const QImage status = grab(window().statusArea());
    EXPECT_GT(count(status, qRgb(192, 192, 192)), 0) << "the light gray background";
    EXPECT_GT(colours(status), 2u) << "text on the background";

    for (int t = 0; t < 2; ++t) {
        const QImage route = grab(routeWindow(t));
        // At least a quarter of the picture must be green, so a few stray pixels do not pass.
        EXPECT_GT(count(route, qRgb(0, 128, 0)), route.width() * route.height() / 4)
            << "the meadow";
        EXPECT_GT(count(route, qRgb(0, 0, 0)), 100) << "the route";
        EXPECT_GT(count(route, qRgb(192, 192, 192)), 0) << "the stone marks";
        // Titles number the trucks from 1, the windows here from 0.
        EXPECT_TRUE(routeWindow(t).windowTitle().startsWith(QString("R:%1 L:").arg(t + 1)));

        const QImage truck = grab(truckWindow(t));
        EXPECT_GT(count(truck, qRgb(64, 64, 64)), 0) << "the background";
        EXPECT_GT(count(truck, qRgb(255, 255, 255)), 50) << "the tops of the boxes";
        EXPECT_GT(count(truck, qRgb(128, 128, 128)), 50) << "their sides";
        EXPECT_TRUE(truckWindow(t).windowTitle().startsWith(QString("T:%1 L:").arg(t + 1)));
    }

    // HALVANE_SCREENSHOT names the file for the picture of the whole workbench.
    const QString target = qEnvironmentVariable("HALVANE_SCREENSHOT");
    // Without the variable no picture is made and the windows keep their sizes.
    if (!target.isEmpty()) {
        EXPECT_TRUE(screenshot().save(target));
    }
}

TEST_F(RenderTest, BoxesByStopShowTheStopsColoursInPlaceOfTheGrays) {
    // Taken before the two options are switched on, since the same window is then drawn anew.
    const QImage standard = grab(truckWindow(0));
    window().findChild<QAction*>("truckOutline")->trigger();
    window().findChild<QAction*>("boxesByStop")->trigger();
    const TruckView& view = window().views().trucks[0];
    // Three stops at least, or the count of three below could not be reached.
    ASSERT_GT(view.lastStop, 2);
    const QImage coloured = grab(truckWindow(0));
    int stopsShown = 0;
    for (int stop = 1; stop <= view.lastStop; ++stop) {
        const Rgb c = stopColour(stop, view.lastStop);
        // Adds at most one for each stop, however many pixels it has, so the sum counts stops and
        // not area.
        stopsShown += count(coloured, qRgb(c.red, c.green, c.blue)) > 0 ? 1 : 0;
    }
    EXPECT_GE(stopsShown, 3) << "the tops of boxes of several stops";
    // With 1000 gray pixels in the standard picture, at most 99 may remain.
    EXPECT_LT(count(coloured, qRgb(128, 128, 128)), count(standard, qRgb(128, 128, 128)) / 10)
        << "hardly a gray side left";
    EXPECT_GT(count(coloured, qRgb(255, 200, 0)), 100) << "the outline";

    // HALVANE_TRUCK_SCREENSHOT names the file for the picture of the truck view.
    const QString target = qEnvironmentVariable("HALVANE_TRUCK_SCREENSHOT");
    if (!target.isEmpty()) {
        EXPECT_TRUE(coloured.save(target));
    }
}

} // namespace
} // namespace halvane
