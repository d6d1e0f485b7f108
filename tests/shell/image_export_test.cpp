/*
 * Checks that route views, truck views and the convergence chart can be saved as PNG and SVG, and
 * that a mouse drag turns truck views but not route views. SetUp runs a short evolution up to its
 * stop rule, so that the widgets have something to draw, and then redraws the chart. The export
 * tests call writeImage() directly, without a file dialog, and read the results back with Qt's own
 * readers. The mouse tests send events to the windows and read the angles from the TruckView
 * objects behind them.
 */
#include "workbench_fixture.h"

#include "shell/commands.h"
#include "shell/convergence_window.h"
#include "shell/image_export.h"

#include <QAction>
#include <QChartView>
#include <QImage>
#include <QMouseEvent>
#include <QSvgRenderer>

#include <filesystem>
#include <string>
#include <vector>

namespace halvane {
namespace {

// Two trucks with routes and loads after a few generations, the chart open.
class ImageExportTest : public test::WorkbenchTest {
protected:
    void SetUp() override {
        setup().setStopAtGeneration(5);
        makeWorld(setup().getFlags() | flag::PACKING, 2);
        window().runCommand(Command::Convergence);
        window().runCommand(Command::Start);
        runUntilStopped(1000);
        window().convergenceWindow().redraw();
    }
    QWidget& chartView() { return window().convergenceWindow().chartView(); }
};

TEST_F(ImageExportTest, EveryViewAndTheChartExportReadablePngAndSvg) {
    const struct {
        const char* name;
        QWidget* widget;
    } views[] = {{"route", &routeWindow(0)}, {"truck", &truckWindow(0)}, {"chart", &chartView()}};
    for (const auto& v : views) {
        SCOPED_TRACE(v.name);
        // A fixed size makes the result predictable: the PNG must have as many pixels as the
        // widget, and the view box of the SVG must cover the same area from 0, 0.
        v.widget->resize(240, 180);
        const QString png = QString::fromStdString(dir.path(std::string(v.name) + ".png"));
        const QString svg = QString::fromStdString(dir.path(std::string(v.name) + ".svg"));
        ASSERT_TRUE(writeImage(*v.widget, png, ImageFormat::Png));
        ASSERT_TRUE(writeImage(*v.widget, svg, ImageFormat::Svg));
        const QImage picture(png);
        EXPECT_EQ(picture.size(), QSize(240, 180));
        QSvgRenderer drawing(svg);
        EXPECT_TRUE(drawing.isValid());
        EXPECT_EQ(drawing.viewBox(), QRect(0, 0, 240, 180));
    }
}

TEST_F(ImageExportTest, AFileThatCannotBeWrittenFails) {
    // The folder "missing" is not created, so neither format can open its file, and the export
    // must not make the folder itself.
    const QString nowhere = QString::fromStdString(dir.path("missing/route"));
    EXPECT_FALSE(writeImage(routeWindow(0), nowhere + ".png", ImageFormat::Png));
    EXPECT_FALSE(writeImage(routeWindow(0), nowhere + ".svg", ImageFormat::Svg));
}

// An export over a link replaces the file it names, with its permission bits.
TEST_F(ImageExportTest, AnExportThroughALinkKeepsTheLinkAndTheFilesBits) {
    std::filesystem::create_directory(dir.path("kept"));
    for (const char* name : {"route.png", "route.svg"}) {
        // "old" is no picture, so one that can be read from here later proves that the target was
        // rewritten. The bits are set explicitly because those of a new file depend on the umask.
        const std::string kept = dir.write(std::string("kept/") + name, "old");
        std::filesystem::permissions(kept, std::filesystem::perms(0640));
        std::filesystem::create_symlink(kept, dir.path(name));
    }
    ASSERT_TRUE(writeImage(routeWindow(0), QString::fromStdString(dir.path("route.png")),
                           ImageFormat::Png));
    ASSERT_TRUE(writeImage(routeWindow(0), QString::fromStdString(dir.path("route.svg")),
                           ImageFormat::Svg));
    EXPECT_FALSE(QImage(QString::fromStdString(dir.path("kept/route.png"))).isNull());
    EXPECT_TRUE(QSvgRenderer(QString::fromStdString(dir.path("kept/route.svg"))).isValid());
    for (const char* name : {"route.png", "route.svg"}) {
        // is_symlink() looks at the link itself while status() follows it, so the two show that
        // the link survived and that its target kept 0640.
        EXPECT_TRUE(std::filesystem::is_symlink(dir.path(name))) << name;
        EXPECT_EQ(std::filesystem::status(dir.path(name)).permissions(),
                  std::filesystem::perms(0640))
            << name;
    }
    // Nothing else may stay behind in the folder, such as a temporary file.
    EXPECT_EQ(dir.names("kept"), (std::vector<std::string>{"route.png", "route.svg"}));
}

TEST_F(ImageExportTest, TheWindowsOfferTheExportsInTheirContextMenu) {
    // A braced list needs one element type, hence the casts to the common base.
    for (QWidget* w : {static_cast<QWidget*>(&routeWindow(0)),
                       static_cast<QWidget*>(&truckWindow(0)), &chartView()}) {
        // With this policy Qt builds the context menu from actions(), so the list compared below
        // is the menu in its order.
        EXPECT_EQ(w->contextMenuPolicy(), Qt::ActionsContextMenu);
        QStringList texts;
        for (const QAction* action : w->actions()) {
            texts << action->text();
        }
        EXPECT_EQ(texts, (QStringList{"Export PNG ...", "Export SVG ..."}));
    }
}

// sendEvent() delivers before it returns, so the angles can be read right after. The buttons are
// those still held after the event, none for a release.
void send(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, widget.mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
}

TEST_F(ImageExportTest, DraggingTurnsATruckViewAndADoubleClickTurnsItBack) {
    TruckView& view = window().views().trucks[0];
    send(truckWindow(0), QEvent::MouseButtonPress, {50, 50}, Qt::LeftButton);
    // 20 pixels to the right take the azimuth from 35 to 45, and 20 up take the elevation from 70
    // to 80.
    send(truckWindow(0), QEvent::MouseMove, {70, 30}, Qt::LeftButton); // half a degree a pixel
    EXPECT_EQ(view.azimuth, 45.0);
    EXPECT_EQ(view.elevation, 80.0); // dragged up: the truck's top tips away
    send(truckWindow(0), QEvent::MouseButtonRelease, {70, 30}, Qt::NoButton);
    send(truckWindow(0), QEvent::MouseMove, {90, 90}, Qt::NoButton); // no button, no turn
    EXPECT_EQ(view.azimuth, 45.0);
    send(truckWindow(0), QEvent::MouseButtonDblClick, {90, 90}, Qt::LeftButton);
    EXPECT_EQ(view.azimuth, 35.0);
    EXPECT_EQ(view.elevation, 70.0);
}

TEST_F(ImageExportTest, RouteViewsDoNotTurn) {
    send(routeWindow(0), QEvent::MouseButtonPress, {50, 50}, Qt::LeftButton);
    // These 40 pixels would turn a truck view by 20 degrees, from 35 to 55.
    send(routeWindow(0), QEvent::MouseMove, {90, 90}, Qt::LeftButton);
    for (const TruckView& view : window().views().trucks) {
        EXPECT_EQ(view.azimuth, 35.0);
    }
}

} // namespace
} // namespace halvane
