/*
 * Checks the main window as its user meets it: keys sent to several windows, arranged views,
 * refused input with its reason, enabled commands, the status bar and the convergence chart. Tests
 * on the window fill the setup, make a world or run a command, let events pass and compare the
 * widgets with the world's own numbers. Dialogs opened on the way are modal, so a ModalAnswerer
 * must exist before the command that opens them; it also records their titles. The DialogFields
 * tests need no main window and build the dialogs straight from a Setup.
 */
#include "modal_answerer.h"
#include "workbench_fixture.h"

#include "engine/population.h"
#include "shell/commands.h"
#include "shell/convergence_window.h"
#include "shell/parameter_dialog.h"
#include "shell/population_dialog.h"
#include "shell/recent_worlds.h"
#include "shell/run_status.h"
#include "shell/status_area.h"
#include "shell/world_dialog.h"

#include <QAction>
#include <QApplication>
#include <QChart>
#include <QCheckBox>
#include <QLineEdit>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QValueAxis>

#include <cmath>
#include <functional>
#include <memory>

namespace halvane {
namespace {

using UsabilityTest = test::WorkbenchTest;

// Makes the window the active one, as a click on it would.
void activate(QWidget& w) {
    w.show();
    w.activateWindow();
    // Shortcuts depend on which window Qt holds to be active, so this is set explicitly instead of
    // waiting for the window system to grant the request. The events are then processed so that
    // the change is complete before a key is sent.
    QApplication::setActiveWindow(&w);
    QCoreApplication::processEvents();
}

// Both halves, one truck, the views arranged and the chart open.
class EveryWindow : public UsabilityTest {
protected:
    void SetUp() override {
        makeWorld(flag::ROUTING | flag::PACKING, 1);
        window().show();
        window().runCommand(Command::Arrange);
        window().runCommand(Command::Convergence);
        spin(3);
    }

    // The world of SetUp has one truck, so index 0 is the only route view and the only truck view.
    std::vector<std::pair<const char*, QWidget*>> windows() {
        return {{"main", &window()},
                {"route view", &routeWindow(0)},
                {"truck view", &truckWindow(0)},
                {"chart", &window().convergenceWindow()}};
    }
};

TEST_F(EveryWindow, ArrangeLeavesTheMainWindowActive) {
    // Another window is made active first; otherwise the main window might be active already and
    // the test would prove nothing.
    activate(truckWindow(0));
    window().runCommand(Command::Arrange);
    spin(3);
    EXPECT_EQ(QApplication::activeWindow(), &window());
}

TEST_F(EveryWindow, KeysReachTheirCommandsFromEveryWindow) {
    for (const auto& [name, w] : windows()) {
        SCOPED_TRACE(name);
        activate(*w);
        // A new answerer for each window starts with no titles, so the single title expected below
        // comes from this key press alone.
        test::ModalAnswerer answerer(test::acceptModal);
        QTest::keyClick(w, Qt::Key_B, Qt::ControlModifier); // the route lengths' report
        EXPECT_EQ(answerer.titles, (std::vector<std::string>{" "}));
    }
}

TEST_F(EveryWindow, MnemonicsOpenTheMainWindowsMenusFromEveryWindow) {
    for (const auto& [name, w] : windows()) {
        SCOPED_TRACE(name);
        activate(*w);
        QTest::keyClick(w, Qt::Key_D, Qt::AltModifier);
        // The menu bar's active action is the menu that is open, which shows that the key got
        // there from a window with no such menu.
        QAction* open = window().menuBar()->activeAction();
        ASSERT_NE(open, nullptr);
        EXPECT_EQ(open->text(), "&Data");
        EXPECT_TRUE(open->menu()->isVisible());
        // Closed so that the next window starts without an open menu; a leftover one would let its
        // check pass without the key working.
        open->menu()->close();
        spin(2);
    }
}

TEST_F(UsabilityTest, AGenesisShowsTheViewsArrangedUnlessTheMinimizedStartIsChosen) {
    window().show();
    makeWorld(flag::ROUTING | flag::PACKING, 2);
    for (int t = 0; t < 2; ++t) {
        EXPECT_TRUE(routeWindow(t).isVisible());
        EXPECT_FALSE(routeWindow(t).isMinimized());
        EXPECT_FALSE(truckWindow(t).isMinimized());
    }
    // Taken before Arrange runs: if the command moves nothing, the genesis had already laid the
    // views out the same way.
    const QRect arranged = routeWindow(1).frameGeometry();
    window().runCommand(Command::Arrange);
    EXPECT_EQ(routeWindow(1).frameGeometry(), arranged) << "as Window / Arrange lays them out";

    auto* item = window().findChild<QAction*>("minimized");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isCheckable());
    EXPECT_FALSE(item->isChecked());
    // Switched before the next world is made, because the choice is about how a genesis opens its
    // views.
    item->trigger();
    test::ModalAnswerer answerer(test::acceptModal);
    makeWorld(flag::ROUTING, 1);
    EXPECT_TRUE(routeWindow(0).isMinimized());
}

TEST_F(UsabilityTest, TooFewCitiesAreRefusedWithTheReasonAndTheWorldStays) {
    makeWorld(flag::ROUTING, 1);
    world().start();
    // Each number passes its own dialog, and only the pair fails: one depot and two cities for
    // each of four trucks make 1 + 2 * 4 = 9, more than the 5 here. That is why all three dialogs
    // appear before the message.
    setup().setCities(5);
    setup().setTrucks(4);
    std::vector<std::string> texts;
    // Every modal window is accepted so that the chain of dialogs goes on, but only message boxes
    // add their text.
    test::ModalAnswerer answerer([&texts](QWidget& modal) {
        if (auto* box = qobject_cast<QMessageBox*>(&modal)) {
            texts.push_back(box->text().toStdString());
        }
        test::acceptModal(modal);
    });
    // The address is kept to compare identity: a view built anew with the same look would not
    // count as having stayed.
    const ViewWindow* before = &routeWindow(0);
    window().runCommand(Command::New);
    EXPECT_EQ(answerer.titles, (std::vector<std::string>{"World", "Population", "Parameter", " "}));
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "Unable to create valid Individuals\n4 trucks need at least 9 cities "
                         "(the depot and 2 for each truck); the world has 5"}));
    EXPECT_EQ(world().getPopulations(), 1);
    EXPECT_EQ(world().running, 1) << "the run goes on";
    EXPECT_EQ(&routeWindow(0), before) << "the views stay";
}

// The cities of an imported world are known only once it is read, so a world
// too small for the trucks goes with the old one: the message says why, and
// nothing is left to run, show or remember.
TEST_F(UsabilityTest, AnImportTooSmallForTheTrucksLeavesNoWorldToRun) {
    makeWorld(flag::ROUTING, 1);
    window().show();
    world().start();
    // One truck would need only 3 cities, so the five in the file are too few just because of this
    // setting.
    setup().setTrucks(4);
    const std::string file =
        dir.write("five.tsp", "NAME : five\nTYPE : TSP\nDIMENSION : 5\nEDGE_WEIGHT_TYPE : EUC_2D\n"
                              "NODE_COORD_SECTION\n1 0 0\n2 10 0\n3 10 10\n4 0 10\n5 5 5\nEOF\n");
    std::vector<std::string> texts;
    test::ModalAnswerer answerer([&texts](QWidget& modal) {
        if (auto* box = qobject_cast<QMessageBox*>(&modal)) {
            texts.push_back(box->text().toStdString());
        }
        test::acceptModal(modal);
    });
    window().openStartFiles("", QString::fromStdString(file));
    spin(5);
    ASSERT_FALSE(texts.empty());
    // The import may show messages of its own before this one, so only the last text is compared.
    EXPECT_EQ(texts.back(), "Unable to create valid Individuals\n4 trucks need at least 9 cities "
                            "(the depot and 2 for each truck); the world has 5");
    EXPECT_EQ(world().getPopulations(), 0);
    EXPECT_EQ(world().running, 0);
    int shownViews = 0;
    // In this layout the views are top-level windows of their own, so they are searched for across
    // the whole application. One that still exists but is hidden does not count.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        shownViews += dynamic_cast<ViewWindow*>(w) != nullptr && w->isVisible() ? 1 : 0;
    }
    EXPECT_EQ(shownViews, 0);
    auto* start = window().findChild<QAction*>(QString::number(commandNumber(Command::Start)));
    ASSERT_NE(start, nullptr);
    EXPECT_FALSE(start->isEnabled());
    // The command is run directly, past its disabled menu item, to check that it also does nothing
    // by itself without a world.
    window().runCommand(Command::Start);
    spin(5);
    EXPECT_EQ(world().running, 0) << "nothing to run";
    EXPECT_FALSE(recent::worlds().contains(QString::fromStdString(file)));
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    // Returning false passes each event on, so the watched widget still paints as usual.
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
    int paints = 0;
};

TEST_F(UsabilityTest, DestroyRedrawsTheStatusAtOnce) {
    makeWorld(flag::ROUTING, 1);
    window().show();
    spin(5);
    PaintCounter counter;
    // Installed after the first events have passed, so the paints of showing the window are not
    // counted and those that follow come after the destruction.
    window().statusArea().installEventFilter(&counter);
    test::ModalAnswerer answerer(test::acceptModal);
    window().runCommand(Command::DestroyWorld);
    spin(5);
    EXPECT_EQ(world().getCities(), 0);
    EXPECT_GE(counter.paints, 1);
}

// One typed value and its outcome: make builds the dialog, text goes into the line edit whose
// control number is field, and accepted tells whether OK may close the dialog.
struct FieldCase {
    const char* why;
    std::function<std::unique_ptr<ControlDialog>(halvane::Setup&)> make;
    int field;
    const char* text;
    bool accepted;
};

// This and the next two share one signature, so a table row or a loop can name the dialog it
// wants. The parent is null, which leaves the unique_ptr as the sole owner.
std::unique_ptr<ControlDialog> parameter(halvane::Setup& s) {
    return std::make_unique<ParameterDialog>(s, nullptr);
}
std::unique_ptr<ControlDialog> population(halvane::Setup& s) {
    return std::make_unique<PopulationDialog>(s, nullptr);
}
std::unique_ptr<ControlDialog> worldDialog(halvane::Setup& s) {
    return std::make_unique<WorldDialog>(s, nullptr);
}

TEST(DialogFields, ValuesOutsideTheSettersRangeAreRefusedWithAMessage) {
    // The pairs 128 and 129, and 4 and 5 trucks, pin the upper limits from both sides. 65536 is
    // the first number that does not fit 16 bits: cut to that width it would turn into 0 instead
    // of being refused.
    const FieldCase cases[] = {
        {"a population of 99999", parameter, 32, "99999", false},
        {"a population of 0", parameter, 32, "0", false},
        {"the largest population", parameter, 32, "128", true},
        {"one more", parameter, 32, "129", false},
        {"a rate beyond 16 bits", parameter, 23, "65536", false},
        {"a truck size of 0", population, 56, "0", false},
        {"five trucks", population, 37, "5", false},
        {"four trucks", population, 37, "4", true},
        {"four cities", worldDialog, 11, "4", false},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.why);
        halvane::Setup setup;
        // The truck size field is enabled only with PACKING, and one of the cases types into it.
        setup.setFlags(flag::PACKING);
        const halvane::Setup before = setup;
        std::unique_ptr<ControlDialog> dialog = c.make(setup);
        dialog->control<QLineEdit>(c.field)->setText(c.text);
        std::vector<std::string> texts;
        test::ModalAnswerer answerer([&texts](QWidget& modal) {
            if (auto* box = qobject_cast<QMessageBox*>(&modal)) {
                texts.push_back(box->text().toStdString());
            }
            test::acceptModal(modal);
        });
        // Shown without blocking, so the test can click OK itself and then see whether the dialog
        // is still visible. Only the message box of a refusal needs the answerer.
        dialog->show();
        dialog->control<QPushButton>(1)->click();
        EXPECT_EQ(dialog->result() == QDialog::Accepted, c.accepted);
        EXPECT_EQ(dialog->isVisible(), !c.accepted) << "a refused value keeps the dialog open";
        EXPECT_EQ(texts.size(), c.accepted ? 0u : 1u);
        if (!c.accepted) {
            EXPECT_NE(texts.front().find("takes a whole number from"), std::string::npos);
            // A refusal is all or nothing: the setup must keep its old values, not just in the
            // field that was typed into. The getters cover the values the table tries to change.
            EXPECT_EQ(setup.getMaxIndividuals(), before.getMaxIndividuals());
            EXPECT_EQ(setup.getTranslocation(), before.getTranslocation());
            EXPECT_EQ(setup.getPMX(), before.getPMX());
            EXPECT_EQ(setup.getTruckSize(), before.getTruckSize());
            EXPECT_EQ(setup.getTrucks(), before.getTrucks());
            EXPECT_EQ(setup.getCities(), before.getCities());
        }
    }
}

TEST(DialogFields, EveryFieldHasATooltip) {
    halvane::Setup setup;
    for (const auto& make : {parameter, population, worldDialog}) {
        const std::unique_ptr<ControlDialog> dialog = make(setup);
        // All child widgets are walked instead of a list of numbers, so a field added later is
        // covered too. The failure text names the dialog and the field's object name.
        for (const QWidget* field : dialog->findChildren<QWidget*>()) {
            if (qobject_cast<const QLineEdit*>(field) || qobject_cast<const QCheckBox*>(field)) {
                EXPECT_FALSE(field->toolTip().isEmpty())
                    << dialog->windowTitle().toStdString() << " "
                    << field->objectName().toStdString();
            }
        }
    }
}

TEST_F(UsabilityTest, ARoutingWorldGetsItsTrucksFromThePopulationDialog) {
    setup().setFlagWord(flag::ROUTING | flag::RET2DEP);
    // Starts as true so that the expectation below fails if the Population dialog never appears.
    bool sizesEnabled = true;
    test::ModalAnswerer answerer([&sizesEnabled](QWidget& modal) {
        if (modal.windowTitle() == "Population") {
            // The cast relies on the title checked above, since the modal window arrives as a
            // plain QWidget. The trucks are typed in before the dialog is accepted, as OK reads
            // the fields.
            auto& dialog = static_cast<ControlDialog&>(modal);
            dialog.control<QLineEdit>(37)->setText("3");
            sizesEnabled = dialog.control<QLineEdit>(56)->isEnabled();
        }
        test::acceptModal(modal);
    });
    window().runCommand(Command::New);
    EXPECT_EQ(answerer.titles, (std::vector<std::string>{"World", "Population", "Parameter"}));
    EXPECT_FALSE(sizesEnabled) << "nothing is loaded without PACKING";
    EXPECT_EQ(world().getTrucks(), 3);
    // Views are counted from 0, so index 2 belongs to the third truck.
    EXPECT_TRUE(window().views().routes[2].window.exists());
}

TEST_F(UsabilityTest, AClosedViewHidesUntilTheNextArrange) {
    makeWorld(flag::ROUTING, 1);
    window().show();
    ASSERT_TRUE(routeWindow(0).isVisible());
    EXPECT_TRUE(routeWindow(0).windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(routeWindow(0).close());
    EXPECT_FALSE(routeWindow(0).isVisible());
    // Closing only hides the view: the window object lives on, which is why Arrange can bring it
    // back.
    EXPECT_TRUE(window().views().routes[0].window.exists());
    window().runCommand(Command::Arrange);
    EXPECT_TRUE(routeWindow(0).isVisible());
}

TEST_F(UsabilityTest, CommandsThatNeedAWorldAreDisabledUntilTheyCanAct) {
    // One action and whether it is enabled in each of the three states the test passes through.
    // The name is the action's object name, which is its command number as text.
    struct Item {
        const char* name;
        bool withoutWorld;
        bool stopped;
        bool running;
    };
    const Item items[] = {
        {"13", false, true, false}, // Start
        {"14", false, false, true}, // Stop
        {"97", false, true, true},  // Data / View
        {"42", false, true, true},  // Ctrl+B
        {"45", false, true, true},  // Ctrl+E
        {"46", false, true, true},  // Ctrl+T
        {"22", false, true, true},  // Ctrl+U
        {"39", false, true, true},  // Ctrl+R
        {"4", false, true, true},   // Ctrl+D
        {"21", true, true, true},   // New
        {"6", true, true, true},    // Arrange
    };
    // The pointer to member picks the column of the table, so the same loop serves every state.
    const auto expect = [this, &items](bool Item::*state, const char* when) {
        for (const Item& item : items) {
            const auto* action = window().findChild<QAction*>(item.name);
            ASSERT_NE(action, nullptr) << item.name;
            EXPECT_EQ(action->isEnabled(), item.*state) << item.name << " " << when;
        }
    };
    expect(&Item::withoutWorld, "without a world");
    makeWorld(flag::ROUTING, 1);
    expect(&Item::stopped, "stopped");
    window().runCommand(Command::Start);
    expect(&Item::running, "running");
    setup().setStopAtGeneration(0);
    // The run now ends by itself at generation 3, which checks that the actions are also brought
    // up to date without a Stop command.
    world().setStopAtGeneration(3);
    runUntilStopped(1000);
    expect(&Item::stopped, "after the stop rule");
}

TEST_F(UsabilityTest, TheStatusBarFollowsTheRun) {
    const auto shown = [this] { return window().runStatus().text().toStdString(); };
    EXPECT_EQ(shown(), "No world");
    // Set before the world is made, which takes its stop rule from the setup.
    setup().setStopAtGeneration(20);
    makeWorld(flag::ROUTING, 1);
    // Searching backwards from position 0 can match only at the very start, so this compares the
    // beginning of the text and leaves the best value open.
    EXPECT_EQ(shown().rfind("Stopped   Generation 1   0 gen/s   0:00   Best ", 0), 0u) << shown();
    window().runCommand(Command::Start);
    EXPECT_EQ(shown().rfind("Running   Generation 1 ", 0), 0u) << shown();
    runUntilStopped(1000);
    // The run is over, so the whole text is known and compared. The time reads 0:00 as long as the
    // twenty generations take less than a second.
    EXPECT_EQ(shown(), "Stopped   Generation 20   0 gen/s   0:00   Best " +
                           std::to_string(world().populations[0]->best));
    test::ModalAnswerer answerer(test::acceptModal);
    window().runCommand(Command::DestroyWorld);
    EXPECT_EQ(shown(), "No world");
}

// A run of a few generations, then the chart drawn.
class ChartTest : public UsabilityTest {
protected:
    // The stop rule has to be in the setup before the world is made, and the chart is opened
    // before the start. The final redraw is called by hand so that the axes fit all the data of
    // the finished run.
    void run(int generations) {
        setup().setStopAtGeneration(generations);
        makeWorld(flag::ROUTING | flag::RET2DEP | flag::DUPES, 1);
        window().runCommand(Command::Convergence);
        window().runCommand(Command::Start);
        runUntilStopped(10000);
        chart().redraw();
    }
    ConvergenceWindow& chart() { return window().convergenceWindow(); }
};

TEST_F(ChartTest, TicksLieOnRoundValuesAndTheRangeFollowsTheData) {
    // The lengths range from two generations, where ticks would fall below 1, to 400, where small
    // steps would crowd the axis.
    for (const int generations : {2, 5, 37, 400}) {
        SCOPED_TRACE(generations);
        test::ModalAnswerer answerer(test::acceptModal);
        run(generations);
        const QValueAxis& x = chart().generationAxis();
        EXPECT_EQ(x.tickType(), QValueAxis::TicksDynamic);
        EXPECT_GE(x.tickInterval(), 1.0) << "no generation label repeats";
        EXPECT_LE(x.min(), 1.0);
        EXPECT_GE(x.max(), generations);
        // At most ten steps fit the range: from 0 to 400 a step of 20 would make 20, while 50
        // makes 8.
        EXPECT_LE((x.max() - x.min()) / x.tickInterval(), 10.0);
        const QValueAxis& y = chart().fitnessAxis();
        const auto& points = window().convergence().points();
        // Lower values are better, so best bounds the curves from below and poor from above.
        int32_t low = points.front().best;
        int32_t high = points.front().poor;
        for (const ConvergencePoint& p : points) {
            low = std::min(low, p.best);
            high = std::max(high, p.poor);
        }
        EXPECT_LE(y.min(), low);
        // The lower end lies less than one tick under the data and, by the last check, on a
        // multiple of the tick. With a tick of 200 and a lowest value of 1130 that leaves only
        // 1000.
        EXPECT_GT(y.min(), low - y.tickInterval()) << "no further below than one tick";
        EXPECT_GE(y.max(), high);
        EXPECT_LT(y.max(), high + y.tickInterval());
        for (const double step : {x.tickInterval(), y.tickInterval()}) {
            // Splits the step into a power of ten and a leading factor: 200 gives 100 and 2, 50
            // gives 10 and 5. A step of 25 would give 2.5 and fail.
            const double power = std::pow(10.0, std::floor(std::log10(step)));
            const double factor = step / power;
            EXPECT_TRUE(factor == 1.0 || factor == 2.0 || factor == 5.0) << step;
        }
        EXPECT_DOUBLE_EQ(std::fmod(y.min(), y.tickInterval()), 0.0);
    }
}

TEST_F(ChartTest, TheLogScaleSwapsTheFitnessAxis) {
    run(20);
    auto& best = *static_cast<QLineSeries*>(chart().chart().series()[0]);
    QCheckBox& log = chart().logScale();
    EXPECT_FALSE(log.isChecked());
    log.setChecked(true);
    // The series must be attached to one fitness axis at a time, so the linear one has to be gone
    // when the logarithmic one is there.
    EXPECT_TRUE(best.attachedAxes().contains(&chart().logFitnessAxis()));
    EXPECT_FALSE(best.attachedAxes().contains(&chart().fitnessAxis()));
    const QLogValueAxis& axis = chart().logFitnessAxis();
    EXPECT_LE(axis.min(), world().populations[0]->best);
    // A logarithmic axis cannot reach 0, so its lower end has to stay positive.
    EXPECT_GT(axis.min(), 0.0);
    log.setChecked(false);
    EXPECT_TRUE(best.attachedAxes().contains(&chart().fitnessAxis()));
}

} // namespace
} // namespace halvane
