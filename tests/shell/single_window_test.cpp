#include "modal_answerer.h"
#include "workbench_fixture.h"

#include "shell/commands.h"
#include "shell/convergence_window.h"
#include "shell/single_window.h"
#include "shell/status_area.h"
#include "shell/truck_table_model.h"
#include "views/run_figures.h"

#include <QAction>
#include <QApplication>
#include <QChart>
#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QLogValueAxis>
#include <QMouseEvent>
#include <QSlider>
#include <QTableView>
#include <QTest>
#include <QValueAxis>

#include <algorithm>

namespace halvane {
namespace {

class SingleWindowTest : public test::WorkbenchTest {
protected:
    SingleWindow& single() { return window().singleWindow(); }
    QAction& singleItem() { return *window().findChild<QAction*>("singleWindow"); }
    ViewWindow* mapWindow() { return window().viewWindow(window().views().fleet.window.handle); }
    const char* const docks[4] = {"truckTableDock", "truckDock", "figuresDock", "chartDock"};

    void expectSingle(bool on) {
        EXPECT_EQ(window().views().singleWindow(), on);
        for (const char* name : docks) {
            EXPECT_EQ(single().dock(name).isVisible(), on) << name;
        }
        EXPECT_EQ(window().centralWidget() == &window().statusArea(), !on);
        EXPECT_EQ(window().convergenceWindow().isWindow(), !on) << "the chart is a dock's";
    }

    // Imports a CVRPLIB instance with its fleet, as the command line does.
    void importFleet(const char* name) {
        const test::ModalAnswerer answerer(test::acceptModal); // the import's message
        window().openStartFiles({}, QString(HALVANE_CVRPLIB_DIR) + "/" + name);
        ASSERT_NE(world().getPopulations(), 0);
        spin(3);
    }

    // Lets the coalesced refresh of the table and the truck view happen.
    void settle() {
        QTest::qWait(SingleWindow::refreshInterval + 50);
        spin(2);
    }
};

// The menu's check mark switches a small world between the classic windows and
// the single window, and is remembered; the title names the world only there.
TEST_F(SingleWindowTest, TheMenuSwitchesTheLayoutOfASmallWorldAndRemembersIt) {
    makeWorld(flag::ROUTING | flag::PACKING, 2);
    window().show();
    spin(3);
    expectSingle(false);
    EXPECT_TRUE(window().views().routes[1].window.exists());
    EXPECT_EQ(window().windowTitle(), "Halvane");

    singleItem().trigger();
    spin(3);
    expectSingle(true);
    for (int t = 0; t < ViewSet::count; ++t) {
        EXPECT_FALSE(window().views().routes[t].window.exists()) << t;
        EXPECT_FALSE(window().views().trucks[t].window.exists()) << t;
    }
    ASSERT_NE(mapWindow(), nullptr);
    EXPECT_EQ(mapWindow()->window(), &window()) << "the map is a pane of the main window";
    EXPECT_TRUE(mapWindow()->isVisible());
    EXPECT_EQ(window().windowTitle(), QString::fromUtf8("New world \u2014 Halvane"));
    settle();
    EXPECT_EQ(single().tableModel().rowCount(), 2);
    EXPECT_TRUE(QSettings().value("window/single").toBool());
    {
        // Import chooses its file in Qt's file dialog here.
        test::ModalAnswerer answerer(test::rejectModal);
        window().findChild<QAction*>(QString::number(commandNumber(Command::Import)))->trigger();
        EXPECT_EQ(answerer.titles, (std::vector<std::string>{"Open World"}));
    }

    singleItem().trigger();
    spin(3);
    expectSingle(false);
    EXPECT_TRUE(window().views().routes[1].window.exists());
    EXPECT_EQ(window().windowTitle(), "Halvane");
    EXPECT_FALSE(QSettings().value("window/single").toBool());
}

TEST_F(SingleWindowTest, AStartWithTheSettingOnOpensTheEmptySingleWindowWithItsHint) {
    QSettings().setValue("window/single", true);
    Application again;
    EXPECT_TRUE(again.mainWindow().findChild<QAction*>("singleWindow")->isChecked());
    EXPECT_TRUE(again.mainWindow().views().singleWindow());
    EXPECT_EQ(again.mainWindow().singleWindow().hint().text(), SingleWindow::firstHint);
    EXPECT_EQ(again.mainWindow().windowTitle(), "Halvane") << "no world is open";
}

// 25 trucks or more: the classic windows cannot show them, so the single window does,
// checked or not; a row per truck, sortable, and a row picks its truck.
TEST_F(SingleWindowTest, AFleetOpensInTheSingleWindowWithARowPerTruck) {
    ASSERT_FALSE(singleItem().isChecked());
    importFleet("X-n101-k25.vrp");
    window().show();
    expectSingle(true);
    EXPECT_EQ(window().windowTitle(), QString::fromUtf8("X-n101-k25 \u2014 Halvane"));
    settle();
    QTableView& table = single().table();
    ASSERT_GE(world().tourCount, 25) << "the file's fleet";
    ASSERT_EQ(table.model()->rowCount(), world().tourCount);
    EXPECT_EQ(single().dock("truckTableDock").windowTitle(),
              QString("Trucks (%1)").arg(world().tourCount));
    const TruckTable& rows = window().views().table;
    double length = 0.0;
    for (const TruckRow& row : rows.rows()) {
        length += row.length;
        ASSERT_TRUE(row.massPercent) << "a CVRPLIB world counts masses";
        EXPECT_LE(*row.massPercent, 100.0 + 1e-9) << row.truck;
    }
    EXPECT_NEAR(length, static_cast<double>(window().views().fleet.length()) / world().distanceUnit,
                1e-6)
        << "the rows are the map's routes";

    // Sorted by route length, longest first.
    table.sortByColumn(TruckTable::Length, Qt::DescendingOrder);
    const auto longest =
        std::max_element(rows.rows().begin(), rows.rows().end(),
                         [](const TruckRow& a, const TruckRow& b) { return a.length < b.length; });
    EXPECT_EQ(table.model()->index(0, TruckTable::Truck).data().toInt(), longest->truck);

    // A row picks its truck: bold on the map, in the truck view.
    table.setCurrentIndex(table.model()->index(3, 0));
    const int truck = table.model()->index(3, TruckTable::Truck).data().toInt();
    EXPECT_EQ(window().views().fleet.selected, truck - 1);
    EXPECT_EQ(window().views().picked.truckNumber, truck);
    EXPECT_EQ(single().dock("truckDock").windowTitle(), QString("Truck %1").arg(truck));
}

// A click on a city's mark picks its truck, and the table's selection follows.
TEST_F(SingleWindowTest, AClickOnTheMapPicksTheTruckAndTheTableFollows) {
    importFleet("X-n101-k25.vrp");
    window().show();
    settle();
    ViewWindow& map = *mapWindow();
    const FleetMap& fleet = window().views().fleet;
    std::optional<FleetMap::Visit> found;
    QPoint at;
    for (int y = 0; y < map.height() && !found; y += 2) {
        for (int x = 0; x < map.width() && !found; x += 2) {
            const auto visit = fleet.visitAt(world(), {x, y});
            if (visit && visit->truck > 0) {
                found = visit;
                at = {x, y};
            }
        }
    }
    ASSERT_TRUE(found);
    const auto send = [&map](QEvent::Type type, QPoint p, Qt::MouseButtons buttons) {
        QMouseEvent event(type, p, map.mapToGlobal(p), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(&map, &event);
    };
    send(QEvent::MouseButtonPress, at, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, at, Qt::NoButton);
    EXPECT_EQ(fleet.selected, found->truck);
    const QModelIndex current = single().table().currentIndex();
    EXPECT_EQ(current.siblingAtColumn(TruckTable::Truck).data().toInt(), found->truck + 1);

    // A drag pans and picks nothing.
    const int picked = fleet.selected;
    send(QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton);
    send(QEvent::MouseMove, QPoint(60, 40), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, QPoint(60, 40), Qt::NoButton);
    EXPECT_EQ(fleet.selected, picked);
}

// The slider plays the picked truck's unloading stop by stop, or its loading
// order; a world without routes, the empty window before it, only the latter.
TEST_F(SingleWindowTest, TheSliderPlaysTheUnloadingAndTheLoadingOrder) {
    singleItem().trigger();
    window().show();
    settle();
    EXPECT_EQ(single().playbackMode().currentIndex(), 1);
    EXPECT_FALSE(single().playbackMode().isEnabled());
    makeWorld(flag::ROUTING | flag::PACKING | flag::RET2DEP, 2);
    settle();
    EXPECT_EQ(single().playbackMode().currentIndex(), 0) << "the stops are known now";
    const TruckView& truck = window().views().picked;
    ASSERT_GT(truck.lastStop, 1);
    QSlider& slider = single().playback();
    EXPECT_EQ(slider.maximum(), truck.lastStop);
    slider.setValue(2);
    EXPECT_EQ(truck.playback.position, 2);
    EXPECT_FALSE(truck.playback.loading);
    EXPECT_EQ(single().playbackText().text().toStdString(), truck.playbackText());
    EXPECT_TRUE(single().playbackText().text().startsWith("Stop 2 of "));

    single().playbackMode().setCurrentIndex(1);
    EXPECT_TRUE(truck.playback.loading);
    EXPECT_EQ(slider.maximum(), truck.loadedCount);
    EXPECT_EQ(slider.value(), 0) << "a new mode starts with the whole load";
    slider.setValue(1);
    EXPECT_TRUE(single().playbackText().text().startsWith("Loading step 1 of "));

    // Picking another truck starts its playback over.
    window().pickTruck(1);
    EXPECT_EQ(truck.truckNumber, 2);
    EXPECT_EQ(slider.value(), 0);
}

// The figures follow the run; the chart's x axis can count seconds or go logarithmic.
TEST_F(SingleWindowTest, TheFiguresFollowTheRunAndTheChartChoosesItsAxes) {
    makeWorld(flag::ROUTING, 2);
    singleItem().trigger();
    window().show();
    window().runCommand(Command::Start);
    runUntilStopped(30);
    window().runCommand(Command::Stop);
    QTest::qWait(SingleWindow::figuresInterval + 50);
    spin(2);
    EXPECT_EQ(single().figure(0).text().toInt(), generation());
    EXPECT_EQ(single().figure(1).text().toInt(), world().populations[0]->best);
    EXPECT_TRUE(single().figure(6).text().endsWith("generations per second"));
    EXPECT_FALSE(single().dock("figuresDock").findChild<QTableView*>("operatorTable") == nullptr);

    ConvergenceWindow& chart = window().convergenceWindow();
    ASSERT_TRUE(chart.xAxisChoice().isVisibleTo(&window()));
    chart.xAxisChoice().setCurrentIndex(static_cast<int>(ConvergenceWindow::XAxis::LogGenerations));
    const auto bottom = chart.chart().axes(Qt::Horizontal);
    ASSERT_EQ(bottom.size(), 1);
    EXPECT_EQ(bottom[0], &chart.logXAxis());
    EXPECT_GE(chart.logXAxis().max(), generation());
    chart.xAxisChoice().setCurrentIndex(static_cast<int>(ConvergenceWindow::XAxis::Seconds));
    EXPECT_EQ(chart.chart().axes(Qt::Horizontal)[0], &chart.generationAxis());
    EXPECT_EQ(chart.generationAxis().titleText(), "Seconds running");

    // Back in the classic window the chart is the classic one.
    singleItem().trigger();
    EXPECT_FALSE(chart.xAxisChoice().isVisibleTo(&chart));
    EXPECT_EQ(chart.xAxis(), ConvergenceWindow::XAxis::Generations);
}

} // namespace
} // namespace halvane
