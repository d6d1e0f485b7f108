/*
 * Drives the main window through its commands and menu items and checks the status bar text, the
 * files on disk and the dialogs that open. Each FileCommandsTest starts with a world already made,
 * while StartFiles begins without one and lets the window open the files itself. A command that
 * stops at a dialog runs under a ModalAnswerer, which must exist before the command and afterwards
 * holds the titles it met. Files are written under relative names and looked up in the fixture's
 * directory, so that directory has to be the working directory.
 */
#include "modal_answerer.h"
#include "workbench_fixture.h"

#include "reports/loading_plan.h"
#include "shell/command_line.h"
#include "shell/commands.h"
#include "shell/convergence_window.h"
#include "shell/export_name.h"
#include "shell/recent_worlds.h"
#include "shell/run_status.h"

#include <QAction>
#include <QChartView>
#include <QInputDialog>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QToolBar>

#include <filesystem>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace halvane {
namespace {

const std::string berlin52 = std::string(HALVANE_TSPLIB_DIR) + "/berlin52.tsp";

// Relative names resolve against the working directory of the moment, so the expected path is
// built at the comparison and not kept from before the fixture started.
std::string fullPath(const std::string& name) {
    return (std::filesystem::current_path() / name).string();
}

// Finds an action by its object name anywhere below the owner. A function that returns a value
// cannot use ASSERT_NE, so an EXPECT reports the missing name before the reference is formed.
QAction& item(QWidget& owner, const char* name) {
    auto* action = owner.findChild<QAction*>(name);
    EXPECT_NE(action, nullptr) << name;
    return *action;
}

// Both halves, one truck, after genesis.
class FileCommandsTest : public test::WorkbenchTest {
public:
    using WorkbenchTest::routeWindow;
    using WorkbenchTest::truckWindow;
    using WorkbenchTest::window;

protected:
    // Routing and packing together give the world both kinds of view, and with one truck the
    // export cases reach them at index 0.
    void SetUp() override { makeWorld(flag::ROUTING | flag::PACKING, 1); }

    std::string fileStatus() { return window().fileStatus().toStdString(); }
    std::string runStatus() { return window().runStatus().text().toStdString(); }

public:
    // Triggers the item with every modal dialog (the file dialogs) answered OK.
    void triggerAccepted(QAction& action) {
        // The answerer has to be in place first: trigger() returns only after the dialog's own
        // event loop has ended, so nothing behind it could still press OK.
        test::ModalAnswerer answerer(test::acceptModal);
        action.trigger();
    }
};

// Each command that writes a file says where, in full, in the status bar; the
// exports offer names that do not replace the earlier ones.
struct WrittenCase {
    const char* why;
    // The cases are built without a fixture at hand, so each holds a function that is given the
    // running test and fetches the window or view from it then.
    std::function<void(FileCommandsTest&)> write;
    std::vector<const char*> files; // written one after the other

    // googletest finds this by argument-dependent lookup and prints the reason; without it a
    // failure would show the bytes of the struct.
    friend void PrintTo(const WrittenCase& c, std::ostream* os) { *os << c.why; }
};

class EveryFileWritten : public FileCommandsTest,
                         public testing::WithParamInterface<WrittenCase> {};

TEST_P(EveryFileWritten, IsNamedWithItsFullPath) {
    const WrittenCase& c = GetParam();
    // The same write runs once per expected name. For a route view the first run takes
    // route-1.png, so the second has to come out as route-2.png. The status line is compared
    // inside the loop because the next write replaces it.
    for (const char* file : c.files) {
        c.write(*this);
        EXPECT_EQ(fileStatus(), std::string(file) + " written to " + fullPath(file)) << c.why;
        EXPECT_TRUE(std::filesystem::exists(file)) << file;
    }
}

// The view cases pick an export by its position among the actions: 0 is PNG, 1 is SVG. A new order
// there would write the other format and fail on the name.
INSTANTIATE_TEST_SUITE_P(
    Files, EveryFileWritten,
    testing::Values(
        WrittenCase{"Ctrl+E",
                    [](FileCommandsTest& t) { t.window().runCommand(Command::WriteBest); },
                    {"best.txt"}},
        WrittenCase{"Ctrl+T",
                    [](FileCommandsTest& t) { t.window().runCommand(Command::WriteTour); },
                    {"best.tour"}},
        WrittenCase{"Save Setup",
                    [](FileCommandsTest& t) { t.window().runCommand(Command::SaveSetup); },
                    {"setup.hvn"}},
        WrittenCase{
            "a route view's PNG",
            [](FileCommandsTest& t) { t.triggerAccepted(*t.routeWindow(0).actions().value(0)); },
            {"route-1.png", "route-2.png"}},
        WrittenCase{
            "a truck view's SVG",
            [](FileCommandsTest& t) { t.triggerAccepted(*t.truckWindow(0).actions().value(1)); },
            {"truck-1.svg", "truck-2.svg"}},
        WrittenCase{"the chart's PNG",
                    [](FileCommandsTest& t) {
                        t.triggerAccepted(
                            *t.window().convergenceWindow().chartView().actions().value(0));
                    },
                    {"convergence-1.png"}},
        WrittenCase{"Data / Export Loading Plan",
                    [](FileCommandsTest& t) { t.triggerAccepted(item(t.window(), "plan")); },
                    {"plan-1.json", "plan-2.json"}}),
    [](const testing::TestParamInfo<WrittenCase>& info) {
        // A test name may hold only letters, digits and underscores, so a reason such as "Ctrl+E"
        // cannot serve; by its index that case becomes Case0.
        return "Case" + std::to_string(info.index);
    });

// Compares the whole exported text with the JSON built directly from individual 0, so a difference
// in layout fails here as well as a difference in the plan.
TEST_F(FileCommandsTest, TheLoadingPlanIsTheBatchRunnersPlanOfTheBestIndividual) {
    triggerAccepted(item(window(), "plan"));
    EXPECT_EQ(dir.read("plan-1.json"),
              loadingPlanJson(loadingPlanOf(world().populations[0]->individual(0))));
}

TEST_F(FileCommandsTest, AnExportNameSkipsTheNamesTaken) {
    const QDir folder(QString::fromStdString(dir.root().string()));
    EXPECT_EQ(nextExportName(folder, "route", "png"), folder.filePath("route-1.png"));
    dir.write("route-1.png", "");
    // A check that follows links says this name does not exist, yet writing to it would go to the
    // link's target. So png skips 1 (a file) and 2 (the link) and gets 3.
    std::filesystem::create_symlink("nowhere", dir.path("route-2.png"));
    dir.write("route-1.svg", "");
    EXPECT_EQ(nextExportName(folder, "route", "png"), folder.filePath("route-3.png"))
        << "a dangling link is taken too";
    // Numbers are counted per extension: only route-1.svg is in the way here, so svg gets 2
    // although png is already at 3.
    EXPECT_EQ(nextExportName(folder, "route", "svg"), folder.filePath("route-2.svg"));
}

// Load Setup names the file and what it changed.
TEST_F(FileCommandsTest, LoadSetupSaysWhatItChanged) {
    // ROUTING and PACKING are on since SetUp, so they stand in the file but not in the count. The
    // three changes are the cities, the trucks going from 1 to 2, and TWOOPT.
    dir.write("setup.hvn", "Cities: 60\nTrucks: 2\nROUTING\nPACKING\nTWOOPT\n");
    window().runCommand(Command::LoadSetup);
    EXPECT_EQ(fileStatus(), "setup.hvn loaded from " + fullPath("setup.hvn") +
                                ": 3 changes (Cities 60, Trucks 2, TWOOPT on)");
    // The first load made the setup equal to the file, so the second finds no difference and must
    // say so instead of repeating the list.
    window().runCommand(Command::LoadSetup);
    EXPECT_EQ(fileStatus(), "setup.hvn loaded from " + fullPath("setup.hvn") + ": nothing changed");

    // With the file gone the command ends in a message box, which needs an answerer; the two loads
    // that succeeded ran without one.
    std::filesystem::remove("setup.hvn");
    test::ModalAnswerer answerer(test::acceptModal);
    window().runCommand(Command::LoadSetup);
    EXPECT_EQ(answerer.titles, (std::vector<std::string>{" "})) << "the usual message";
    EXPECT_EQ(fileStatus(), "setup.hvn loaded from " + fullPath("setup.hvn") + ": nothing changed")
        << "the line stays";
}

TEST_F(FileCommandsTest, AMeasuredRouteFileIsNamed) {
    // The route visits every city once, one number per line in ascending order, counted from 1 to
    // the world's own number of cities.
    std::string route;
    for (int i = 1; i <= world().getCities(); ++i) {
        route += std::to_string(i) + "\n";
    }
    dir.write("route.txt", route);
    // Called for each dialog in turn. The first has a list named "8", where the file must be
    // picked before OK; the box that follows has no such list and is just accepted.
    test::ModalAnswerer answerer([](QWidget& modal) {
        if (auto* list = modal.findChild<QListWidget*>("8")) {
            list->setCurrentItem(list->findItems("route.txt", Qt::MatchExactly).value(0));
        }
        test::acceptModal(modal);
    });
    window().runCommand(Command::RouteFile);
    EXPECT_EQ(answerer.titles, (std::vector<std::string>{"Select File", " "}));
    EXPECT_EQ(fileStatus(), "route.txt read from " + fullPath("route.txt"));
}

// The tool bar holds the commands' own items, so it is enabled as they are.
TEST_F(FileCommandsTest, TheToolBarHoldsTheCommandsItems) {
    auto* bar = window().findChild<QToolBar*>("toolBar");
    ASSERT_NE(bar, nullptr);
    QStringList names;
    for (const QAction* action : bar->actions()) {
        names << action->objectName();
        // The icon text is what a tool button shows, so the mark that underlines a letter in the
        // menu must not be left in it.
        EXPECT_FALSE(action->iconText().contains('&')) << action->iconText().toStdString();
    }
    // Both lists are compared in order, so moving an item fails as much as losing one.
    EXPECT_EQ(names, (QStringList{"21", "2", "13", "14", "6", "8", "export"}));
    QAction& exporting = item(window(), "export");
    ASSERT_NE(exporting.menu(), nullptr);
    QStringList exports;
    for (const QAction* action : exporting.menu()->actions()) {
        exports << action->objectName();
    }
    EXPECT_EQ(exports, (QStringList{"45", "46", "plan"}));

    // Checked before the world goes as well, because items that were disabled all along would pass
    // the loop below.
    EXPECT_TRUE(item(window(), "13").isEnabled());
    EXPECT_TRUE(exporting.isEnabled());
    test::ModalAnswerer answerer(test::acceptModal);
    window().runCommand(Command::DestroyWorld);
    for (const char* name : {"13", "14", "export", "plan", "45"}) {
        EXPECT_FALSE(item(window(), name).isEnabled()) << name;
    }
    EXPECT_TRUE(item(window(), "21").isEnabled());
}

// Alt and a letter opens one popup of the menu bar, and one item of a popup.
TEST_F(FileCommandsTest, EveryMnemonicIsTakenOnce) {
    // A second menu bar sits in the corner of the first. Both answer to Alt in the same window, so
    // their popups are joined and share one set of letters.
    const auto* corner =
        qobject_cast<QMenuBar*>(window().menuBar()->cornerWidget(Qt::TopRightCorner));
    const QList<QAction*> popups = window().menuBar()->actions() + corner->actions();
    // Collects the Alt key of each text and fails when insert() finds it already there: "&File"
    // and "&Fleet" would both give Alt+F. Texts without a marked letter, separators among them,
    // are passed over.
    const auto distinct = [](const QList<QAction*>& actions, const QString& where) {
        std::set<QString> keys;
        for (const QAction* action : actions) {
            const QString key = QKeySequence::mnemonic(action->text()).toString();
            if (!key.isEmpty()) {
                EXPECT_TRUE(keys.insert(key).second)
                    << where.toStdString() << ": " << action->text().toStdString();
            }
        }
    };
    distinct(popups, "menu bar");
    // Each popup gets a set of its own, so a letter may come back in another popup.
    for (const QAction* popup : popups) {
        distinct(popup->menu()->actions(), popup->text());
    }
}

// The command line: the setup file first, then the world with that Setup and
// without dialogs; a file that cannot be read gives the usual message.
struct StartCase {
    const char* why;
    const char* setup; // the text of start.hvn, or none
    // Handed to openStartFiles as they stand. "start.hvn" is the file written from setup and can
    // be given as either name; the "missing" ones are not created.
    std::string setupFile;
    std::string worldFile;
    int cities; // 0: no world
    // Compared only when a world is expected.
    int trucks;
    std::vector<std::string> messages; // the information boxes
    const char* status;                // the start of the file line

    friend void PrintTo(const StartCase& c, std::ostream* os) { *os << c.why; }
};

class StartFiles : public test::WorkbenchTest, public testing::WithParamInterface<StartCase> {};

TEST_P(StartFiles, AreOpenedInOrder) {
    const StartCase& c = GetParam();
    if (c.setup != nullptr) {
        dir.write("start.hvn", c.setup);
    }
    std::vector<std::string> texts;
    // Keeps the text of each message box in the order shown, since a title alone would not tell
    // which file a box is about.
    test::ModalAnswerer answerer([&texts](QWidget& modal) {
        if (auto* box = qobject_cast<QMessageBox*>(&modal)) {
            texts.push_back(box->text().toStdString());
        }
        test::acceptModal(modal);
    });
    // The setup has to take effect before the import: with "Trucks: 3" the world gets 3 trucks,
    // and without a setup file it gets 1.
    window().openStartFiles(QString::fromStdString(c.setupFile),
                            QString::fromStdString(c.worldFile));
    EXPECT_EQ(texts, c.messages);
    EXPECT_EQ(world().getCities(), c.cities);
    // Cities and populations go together, so a failed import must leave neither behind.
    EXPECT_EQ(world().getPopulations() != 0, c.cities != 0);
    if (c.cities != 0) {
        EXPECT_EQ(world().getTrucks(), c.trucks);
    }
    // With position 0, rfind() can match only at the start, which makes this a prefix test. The
    // rest of the line is a path that differs between machines.
    EXPECT_EQ(window().fileStatus().toStdString().rfind(c.status, 0), 0u)
        << window().fileStatus().toStdString();
}

// Expected word for word, number format included, by the three cases that import this file.
const std::string berlin52Imported = "Importing 52 Cities\nRoute Length: 22205.000000";

INSTANTIATE_TEST_SUITE_P(
    Lines, StartFiles,
    testing::Values(StartCase{"a world alone",
                              nullptr,
                              "",
                              berlin52,
                              52,
                              1,
                              {berlin52Imported},
                              "berlin52.tsp imported from "},
                    StartCase{"a setup, then the world with it",
                              "Trucks: 3\nROUTING\nRET2DEP\n",
                              "start.hvn",
                              berlin52,
                              52,
                              3,
                              {berlin52Imported},
                              "berlin52.tsp imported from "},
                    StartCase{"a setup alone",
                              "Cities: 40\nROUTING\n",
                              "start.hvn",
                              "",
                              0,
                              0,
                              {},
                              "start.hvn loaded from "},
                    StartCase{"a world that cannot be opened",
                              nullptr,
                              "",
                              "missing.tsp",
                              0,
                              0,
                              {"Cannot open 'missing.tsp': no world was imported"},
                              ""},
                    StartCase{"a setup that cannot be opened, then the world",
                              nullptr,
                              "missing.hvn",
                              berlin52,
                              52,
                              1,
                              {"No 'missing.hvn' File !\n", berlin52Imported},
                              "berlin52.tsp imported from "},
                    StartCase{"a file that is no world",
                              "Cities: 40\nROUTING\n",
                              "",
                              "start.hvn",
                              0,
                              0,
                              {"start.hvn, line 1: expected the number of cities (1 to 128)"},
                              ""}),
    [](const testing::TestParamInfo<StartCase>& info) {
        return "Case" + std::to_string(info.index);
    });

// Has no reason text of its own, because the test traces the arguments and they identify the case.
struct LineCase {
    QStringList arguments;
    const char* setup;
    const char* world;
    bool error;
};

TEST(CommandLine, NamesASetupAndAWorld) {
    // The first argument is the program's name. The option may stand before or after the world and
    // takes its value as the next argument or behind "=". The last three lines fail: no value, an
    // unknown option, a second world.
    const LineCase cases[] = {
        {{"halvane"}, "", "", false},
        {{"halvane", "w.tsp"}, "", "w.tsp", false},
        {{"halvane", "--setup", "s.hvn"}, "s.hvn", "", false},
        {{"halvane", "--setup", "s.hvn", "w.tsp"}, "s.hvn", "w.tsp", false},
        {{"halvane", "w.tsp", "--setup=s.hvn"}, "s.hvn", "w.tsp", false},
        {{"halvane", "--setup"}, "", "", true},
        {{"halvane", "--bad", "w.tsp"}, "", "", true},
        {{"halvane", "a.tsp", "b.tsp"}, "", "", true},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const CommandLine line = parseCommandLine(c.arguments);
        EXPECT_EQ(!line.error.isEmpty(), c.error) << line.error.toStdString();
        // The two names are compared only for a line without an error; a failed line promises
        // nothing about them.
        if (!c.error) {
            EXPECT_EQ(line.setupFile, c.setup);
            EXPECT_EQ(line.worldFile, c.world);
        }
    }
    EXPECT_TRUE(parseCommandLine({"halvane", "--help"}).help);
    EXPECT_TRUE(commandLineUsage().contains("--setup <FILE>"));
}

// A TSPLIB instance that optima.csv lists is measured against its optimum
// while the plan is one closed tour, a CVRPLIB instance against its best known
// value; a typed value holds until the next import.
TEST_F(FileCommandsTest, TheBestFitnessShowsItsGapToTheBestKnownValue) {
    EXPECT_EQ(runStatus().find("Gap"), std::string::npos) << "a random world";
    // Set before the import, because the world is made with the setup of that moment. One truck
    // that returns to the depot makes the closed tour which the optimum belongs to.
    setup().setFlagWord(flag::ROUTING | flag::RET2DEP);
    setup().setTrucks(1);
    {
        test::ModalAnswerer answerer(test::acceptModal);
        window().openStartFiles("", QString::fromStdString(berlin52));
    }
    EXPECT_NE(runStatus().find(" % to 7542"), std::string::npos) << runStatus();

    // Opens the dialog by its menu item, types the text and accepts whatever follows. The titles
    // go back to the caller, who can tell a refused value by the extra box titled " ".
    const auto typeBestKnown = [this](const char* text) {
        test::ModalAnswerer typing([text](QWidget& modal) {
            if (auto* input = qobject_cast<QInputDialog*>(&modal)) {
                input->setTextValue(text);
            }
            test::acceptModal(modal);
        });
        item(window(), "bestKnown").trigger();
        return typing.titles;
    };
    typeBestKnown("8000");
    // The gap is a share of the reference, not of the plan: a best of 10000 against 8000 would be
    // 100 * 2000 / 8000, shown as 25.00.
    const double gap = 100.0 * (world().populations[0]->best - 8000.0) / 8000.0;
    EXPECT_NE(runStatus().find(QString("Gap %1 % to 8000").arg(gap, 0, 'f', 2).toStdString()),
              std::string::npos)
        << runStatus();
    EXPECT_EQ(typeBestKnown("-3"), (std::vector<std::string>{"Best Known Value", " "}));
    EXPECT_NE(runStatus().find("to 8000"), std::string::npos) << "a refused value changes nothing";
    typeBestKnown("");
    EXPECT_NE(runStatus().find("to 7542"), std::string::npos) << "the optimum again";

    // Typed again on purpose: if the import did not drop it, a gap to 8000 would still show with
    // two trucks.
    typeBestKnown("8000");
    setup().setTrucks(2);
    test::ModalAnswerer answerer(test::acceptModal);
    window().openStartFiles("", QString::fromStdString(berlin52));
    EXPECT_EQ(runStatus().find("Gap"), std::string::npos) << "two tours: no optimum, none typed";

    // The large TSPLIB instances have their optima, a CVRPLIB fleet its best known value.
    setup().setTrucks(1);
    window().openStartFiles("", QString(HALVANE_DATA_DIR) + "/tsplib-large/ch130.tsp");
    EXPECT_NE(runStatus().find(" % to 6110"), std::string::npos) << runStatus();
    // The setup still says one truck, but the gap does not hang on that here: the condition of a
    // single tour belongs to the TSPLIB optimum.
    window().openStartFiles("", QString(HALVANE_CVRPLIB_DIR) + "/X-n101-k25.vrp");
    EXPECT_NE(runStatus().find(" % to 27591"), std::string::npos) << runStatus();
}

TEST_F(FileCommandsTest, RecentWorldsImportAgainAfterTheDialogs) {
    auto* recentMenu = window().findChild<QMenu*>("recent");
    ASSERT_NE(recentMenu, nullptr);
    EXPECT_FALSE(recentMenu->isEnabled());
    setup().setFlagWord(flag::ROUTING | flag::RET2DEP);
    const std::string other = std::string(HALVANE_TSPLIB_DIR) + "/eil51.tsp";
    test::ModalAnswerer answerer(test::acceptModal);
    // Three imports of two files: the repeated berlin52 moves to the front instead of being listed
    // twice, which leaves berlin52, then eil51.
    window().openStartFiles("", QString::fromStdString(berlin52));
    window().openStartFiles("", QString::fromStdString(other));
    window().openStartFiles("", QString::fromStdString(berlin52));
    EXPECT_EQ(recent::worlds(),
              (QStringList{QString::fromStdString(berlin52), QString::fromStdString(other)}));
    ASSERT_TRUE(recentMenu->isEnabled());
    // Entries are numbered from 1 and the digit is the mnemonic, so the one at index 1 reads "&2".
    QAction* second = recentMenu->actions().value(1);
    EXPECT_EQ(second->text(), "&2 " + QString::fromStdString(other));

    // Titles pile up over the test; cleared here, the list holds just what the menu entry opens.
    // Unlike openStartFiles it goes through the three setup dialogs before it asks about the
    // present population.
    answerer.titles.clear();
    second->trigger();
    EXPECT_EQ(answerer.titles,
              (std::vector<std::string>{"World", "Population", "Parameter", "Warning", " "}));
    EXPECT_EQ(world().getCities(), 51);
    EXPECT_EQ(recent::worlds().value(0), QString::fromStdString(other));

    // A file that is gone is named and leaves the list; the world stays.
    recent::addWorld(QString::fromStdString(dir.path("gone.tsp")));
    answerer.titles.clear();
    // gone.tsp was added in front, and this import puts berlin52 ahead of it, which leaves
    // gone.tsp at index 1.
    window().openStartFiles("", QString::fromStdString(berlin52)); // the menu is filled again
    recentMenu->actions().value(1)->trigger();                     // gone.tsp, after berlin52
    // The warning and the first " " come from the berlin52 import. The missing file adds one
    // message and no setup dialog, so it is noticed before those open.
    EXPECT_EQ(answerer.titles, (std::vector<std::string>{"Warning", " ", " "}));
    EXPECT_EQ(world().getCities(), 52) << "the world stays";
    EXPECT_FALSE(recent::worlds().contains(QString::fromStdString(dir.path("gone.tsp"))));

    // The "/w9.tsp" expected below ties this test to a limit of 8: the loop adds w0 to w9, the
    // newest eight stay, and w0, w1 and the older entries drop out.
    for (int i = 0; i < recent::maxWorlds + 2; ++i) {
        recent::addWorld(QString("/w%1.tsp").arg(i));
    }
    EXPECT_EQ(recent::worlds().size(), recent::maxWorlds);
    EXPECT_EQ(recent::worlds().value(0), "/w9.tsp");
    recentMenu->actions().back()->trigger(); // Clear List
    EXPECT_TRUE(recent::worlds().empty());
    EXPECT_FALSE(recentMenu->isEnabled());
}

} // namespace
} // namespace halvane
