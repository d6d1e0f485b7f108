#include "workbench_fixture.h"

#include "shell/commands.h"
#include "shell/convergence_window.h"
#include "shell/image_export.h"
#include "shell/view_window.h"

#include <QAction>
#include <QChartView>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QSvgRenderer>

namespace halvane {
namespace {

// Two trucks with routes and loads after a few generations, the chart open.
class ImageExportTest : public test::WorkbenchTest {
protected:
    void SetUp() override {
        setup().setStopAtGeneration(5);
        makeWorld(setup().getFlags() | flag::PACKING, 2);
        window().runCommand(command::Convergence);
        window().runCommand(command::Start);
        runUntilStopped(1000);
        window().convergenceWindow().redraw();
    }

    ViewWindow& routeWindow() {
        return *window().viewWindow(window().views().routes[0].window.handle);
    }
    ViewWindow& truckWindow() {
        return *window().viewWindow(window().views().trucks[0].window.handle);
    }
    QWidget& chartView() { return window().convergenceWindow().chartView(); }
};

TEST_F(ImageExportTest, EveryViewAndTheChartExportReadablePngAndSvg) {
    const struct {
        const char* name;
        QWidget* widget;
    } views[] = {{"route", &routeWindow()}, {"truck", &truckWindow()}, {"chart", &chartView()}};
    for (const auto& v : views) {
        SCOPED_TRACE(v.name);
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
    const QString nowhere = QString::fromStdString(dir.path("missing/route"));
    EXPECT_FALSE(writeImage(routeWindow(), nowhere + ".png", ImageFormat::Png));
    EXPECT_FALSE(writeImage(routeWindow(), nowhere + ".svg", ImageFormat::Svg));
}

TEST_F(ImageExportTest, TheWindowsOfferTheExportsInTheirContextMenu) {
    for (QWidget* w : {static_cast<QWidget*>(&routeWindow()), static_cast<QWidget*>(&truckWindow()),
                       &chartView()}) {
        EXPECT_EQ(w->contextMenuPolicy(), Qt::ActionsContextMenu);
        QStringList texts;
        for (const QAction* action : w->actions()) {
            texts << action->text();
        }
        EXPECT_EQ(texts, (QStringList{"Export PNG ...", "Export SVG ..."}));
    }
}

void send(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, widget.mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
}

TEST_F(ImageExportTest, DraggingTurnsATruckViewAndADoubleClickTurnsItBack) {
    TruckView& view = window().views().trucks[0];
    send(truckWindow(), QEvent::MouseButtonPress, {50, 50}, Qt::LeftButton);
    send(truckWindow(), QEvent::MouseMove, {70, 30}, Qt::LeftButton); // half a degree a pixel
    EXPECT_EQ(view.azimuth, 45.0);
    EXPECT_EQ(view.elevation, 80.0); // dragged up: the truck's top tips away
    send(truckWindow(), QEvent::MouseButtonRelease, {70, 30}, Qt::NoButton);
    send(truckWindow(), QEvent::MouseMove, {90, 90}, Qt::NoButton); // no button, no turn
    EXPECT_EQ(view.azimuth, 45.0);
    send(truckWindow(), QEvent::MouseButtonDblClick, {90, 90}, Qt::LeftButton);
    EXPECT_EQ(view.azimuth, 35.0);
    EXPECT_EQ(view.elevation, 70.0);
}

TEST_F(ImageExportTest, RouteViewsDoNotTurn) {
    send(routeWindow(), QEvent::MouseButtonPress, {50, 50}, Qt::LeftButton);
    send(routeWindow(), QEvent::MouseMove, {90, 90}, Qt::LeftButton);
    for (const TruckView& view : window().views().trucks) {
        EXPECT_EQ(view.azimuth, 35.0);
    }
}

} // namespace
} // namespace halvane
