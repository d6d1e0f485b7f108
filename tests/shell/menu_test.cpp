/*
 * Tests the main window's menus, shortcuts and check marks by walking the live Qt actions and
 * comparing them with expected text. An action's object name holds its command number or a word,
 * which is how the tests tie an item to what it sends. One test reads the key table out of the
 * workbench guide, so a key changed in the code or in the guide alone makes it fail. The rest run
 * commands or load a setup and look at the flags and marks that result.
 */
#include "workbench_fixture.h"

#include "shell/about_dialog.h"
#include "shell/commands.h"
#include "shell/shortcuts.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace halvane {
namespace {

using MainWindowTest = test::WorkbenchTest;

// A popup as "title: text=command, -, ..." with "-" for a separator.
std::string describe(const QMenu& menu) {
    std::string text = menu.title().toStdString() + ":";
    for (const QAction* action : menu.actions()) {
        if (action->isSeparator()) {
            text.append(" -");
        } else {
            // An item "&Seed" named "41" adds " &Seed=41". The ampersand stays in, so a moved
            // mnemonic changes the result too.
            text.append(" ")
                .append(action->text().toStdString())
                .append("=")
                .append(action->objectName().toStdString());
        }
    }
    return text;
}

TEST_F(MainWindowTest, MenuHasItsPopupsInOrderWithHelpAtTheRightEnd) {
    std::vector<std::string> popups;
    for (const QAction* action : window().menuBar()->actions()) {
        // Each entry of the bar must be a popup, since its menu is dereferenced here.
        popups.push_back(describe(*action->menu()));
    }
    EXPECT_EQ(popups, (std::vector<std::string>{
                          "&World: &Import ...=2 &Open World ...=openWorld Open Ru&n ...=openRun "
                          "Sa&ve Run ...=saveRun &Recent=recent - "
                          "Open Set&up ...=openSetup &Presets=presets &Load Setup=99 &Save "
                          "Setup=100 - &Quit=quit",
                          "&Population: &New ...=21 - &Start=13 S&top=14 - &Parameter=98",
                          "&Data: &Seed=41 Seed &Number ...=47 &View ...=97 "
                          "Export &Loading Plan ...=plan",
                          "&View: Mark the &Depot=markDepot Truck &Outline=truckOutline Boxes by "
                          "&Stop=boxesByStop - &Reset Zoom and Turn=resetZoom",
                          "&Tools: New world, as Population / New ...=1 Destroy the world=4 "
                          "Disturb the population=22 Measure a route file=39 Report the best "
                          "plan's route lengths=42 Switch LOGBOOK on or off=43 Write the best "
                          "plan to best.txt=45 Write the best plan's routes to best.tour=46 Set "
                          "the number of worker threads=threads - Best &Known Value ...=bestKnown "
                          "Stop at the &Best Known Value=stopAtBestKnown Stall &Limit (off) "
                          "...=stallLimit",
                          "Wi&ndow: &Arrange=6 &Convergence=8 &Operator Statistics=9 - Start "
                          "&Minimized=minimized Single &Window=singleWindow",
                      }));
    // Help sits in a second menu bar, set as the corner widget of the first, so the loop above
    // does not meet it.
    const auto* right =
        qobject_cast<QMenuBar*>(window().menuBar()->cornerWidget(Qt::TopRightCorner));
    ASSERT_NE(right, nullptr);
    ASSERT_EQ(right->actions().size(), 1);
    EXPECT_EQ(describe(*right->actions()[0]->menu()),
              "&Help: &Keys and Figures ...=help &About ...=5");
}

// The workbench guide's key table as "Menu / Item" to key, for the rows of items with keys.
std::map<std::string, std::string> documentedKeys() {
    std::ifstream in(std::string(HALVANE_TSPLIB_DIR) + "/../../docs/workbench.md");
    // An ASSERT would need a void function. If the file does not open, the loop reads nothing and
    // the map comes back empty.
    EXPECT_TRUE(in) << "docs/workbench.md";
    std::map<std::string, std::string> keys;
    std::string line;
    bool inTable = false;
    while (std::getline(in, line)) {
        // Searching backwards from position 0 can match only at the start of the line, which makes
        // this a prefix test.
        if (line.rfind("| Key | Menu |", 0) == 0) {
            inTable = true;
            continue;
        }
        // Passes over the text before the table and the dashes under its header.
        if (!inTable || line.rfind("|---", 0) == 0) {
            continue;
        }
        // The first line without a leading bar ends the table, so tables further down in the guide
        // are not read.
        if (line.rfind("|", 0) != 0) {
            break;
        }
        std::vector<std::string> cells;
        // The leading bar is dropped so that the key is cell 0 and the menu path cell 1: "| K |
        // Menu / Item |" gives "K" and "Menu / Item" after trimming.
        std::istringstream row(line.substr(1));
        for (std::string cell; std::getline(row, cell, '|');) {
            cells.push_back(QString::fromStdString(cell).trimmed().toStdString());
        }
        // Rows of items without a key, and of the menus' own mnemonics, name no item's key.
        if (cells.size() >= 2 && cells[0] != "—" && cells[1].find(" / ") != std::string::npos) {
            keys[cells[1]] = cells[0];
        }
    }
    return keys;
}

TEST_F(MainWindowTest, TheWorkbenchGuidesKeyTableMatchesTheMenus) {
    std::map<std::string, std::string> menus;
    auto* corner = qobject_cast<QMenuBar*>(window().menuBar()->cornerWidget(Qt::TopRightCorner));
    for (const QMenuBar* bar : {window().menuBar(), static_cast<QMenuBar*>(corner)}) {
        for (const QAction* popup : bar->actions()) {
            // Ampersands go from title and item, but the dots stay: "Open Set&up ..." becomes
            // "Open Setup ...", and the guide has to write it that way.
            const QString title = QString(popup->text()).remove('&');
            for (const QAction* item : popup->menu()->actions()) {
                if (!item->shortcut().isEmpty()) {
                    menus[(title + " / " + QString(item->text()).remove('&')).toStdString()] =
                        item->shortcut().toString().toStdString();
                }
            }
        }
    }
    // Comparing whole maps works in both directions: an item's key missing from the guide fails,
    // and so does a documented key that no item has.
    EXPECT_EQ(documentedKeys(), menus);
}

TEST_F(MainWindowTest, TitleAndGeometry) {
    EXPECT_EQ(window().windowTitle(), "Halvane");
    EXPECT_EQ(window().pos(), QPoint(50, 50));
    EXPECT_EQ(window().size(), QSize(400, 200));
}

TEST_F(MainWindowTest, SeedCheckMarkFollowsRndseed) {
    auto* seed = window().findChild<QAction*>("41");
    ASSERT_TRUE(seed->isCheckable());
    EXPECT_FALSE(seed->isChecked());
    // Runs the command without triggering the action, so the mark has to be set by the command's
    // own code and not by Qt's toggling of a clicked item.
    window().runCommand(Command::Seed);
    EXPECT_TRUE(seed->isChecked());
    window().runCommand(Command::Logbook); // item 43 has no mark to show
    EXPECT_TRUE(seed->isChecked());
    window().runCommand(Command::Seed);
    EXPECT_FALSE(seed->isChecked());
}

TEST_F(MainWindowTest, LoadingASetupFileLeavesTheCheckMark) {
    // The command is given no path and no dialog is answered, so the file must have this name in
    // the test's folder.
    dir.write("setup.hvn", "Cities: 40\nRNDSEED\n");
    window().runCommand(Command::LoadSetup);
    EXPECT_TRUE(setup().testFlags(flag::RNDSEED));
    EXPECT_FALSE(window().findChild<QAction*>("41")->isChecked());
}

TEST_F(MainWindowTest, CommandsWithoutAMenuItemHaveKeys) {
    // The commands no menu item sends, then the worker-thread setting.
    const std::vector<std::string> hidden{"1",  "3",  "4",  "22", "39",
                                          "42", "43", "45", "46", "threads"};
    std::vector<std::string> found;
    // These are the actions added to the window itself. Their order counts as well as their names,
    // since the lists are compared as vectors.
    for (const QAction* action : window().actions()) {
        found.push_back(action->objectName().toStdString());
        EXPECT_FALSE(action->shortcut().isEmpty()) << action->objectName().toStdString();
    }
    EXPECT_EQ(found, hidden);
    // The Tools menu also lists an item named 43. Staying with direct children keeps the search
    // from going down into the menus.
    window().findChild<QAction*>("43", Qt::FindDirectChildrenOnly)->trigger();
    EXPECT_TRUE(setup().testFlags(flag::LOGBOOK));
}

TEST_F(MainWindowTest, AboutListsTheKeys) {
    AboutDialog about(&window());
    QStringList texts;
    for (const QLabel* label : about.findChildren<QLabel*>()) {
        texts << label->text();
    }
    // The labels are checked against the shortcut table itself, so a shortcut added there must
    // also appear in the dialog.
    for (const Shortcut& s : commandShortcuts()) {
        EXPECT_TRUE(texts.contains(s.keys)) << s.keys;
    }
    EXPECT_TRUE(texts.contains(threadsKeys));
}

} // namespace
} // namespace halvane
