/*
 * Builds the main window's menus, key actions and tool bar, routes each item to a handler, and
 * enables or disables the items as the world changes. The menus are built in steps that depend on
 * each other: the command popups and key actions come first, and later steps find them by position
 * or by object name and insert more items around them. Object names tie the parts together, since
 * the tool bar reuses the menus' own actions and the enabling looks them up by name. Whatever an
 * item does happens in the handlers passed in, so this code changes no world itself.
 */
#include "shell/main_menus.h"

#include "params/setup.h"
#include "shell/menu.h"
#include "shell/menu_keys.h"
#include "shell/preset_menu.h"
#include "shell/recent_worlds.h"
#include "shell/shortcuts.h"
#include "shell/view_menu.h"
#include "world/world.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QToolBar>
#include <QToolButton>

#include <utility>

namespace halvane {

namespace {

// The commands that act on a population, and need one to be enabled.
constexpr Command populationCommands[] = {Command::View,      Command::Disturb,
                                          Command::RouteFile, Command::ReportBest,
                                          Command::WriteBest, Command::WriteTour};
// The items that are no command but need a population too.
constexpr const char* populationItems[] = {"plan", "export"};

// The tool bar's commands.
constexpr Command toolCommands[] = {Command::New,  Command::Import,  Command::Start,
                                    Command::Stop, Command::Arrange, Command::Convergence};

constexpr const char* singleWindowKey = "window/single";

// The object name of a command's action is its number in decimal. The menu item and the key action
// of one command share that name, so a lookup by name can match more than one action.
QString nameOf(Command command) {
    return QString::number(commandNumber(command));
}

} // namespace

// The order of these calls matters. Tools takes over position 3 of the bar in addExtras, which
// addFileItems and addViewMenu count on; addOpenItems inserts before the Recent menu that
// addFileItems makes; addToolBar looks up actions that must exist by then.
MainMenus::MainMenus(QMainWindow& window, ViewSet& views, WindowSystem& windows,
                     MenuHandlers handlers)
    : QObject(&window), window_(window), handlers_(std::move(handlers)) {
    addMenuBar();
    addShortcuts();
    addExtras();
    addFileItems();
    addOpenItems();
    addViewMenu(views, windows);
    addToolBar();
    new MenuKeys(window_);
}

void MainMenus::addMenuBar() {
    QMenuBar* bar = window_.menuBar();
    // Popups marked for the right end go into a second menu bar, set as the first one's corner
    // widget below. They are therefore missing from bar->actions(), and the positions used later
    // count only the left popups.
    auto* right = new QMenuBar(bar);
    for (const MenuPopup& popup : mainMenu()) {
        QMenu* menu = (popup.atRightEnd ? right : bar)->addMenu(popup.title);
        for (const MenuItem& item : popup.items) {
            // An item without text stands for a separator.
            if (item.text == nullptr) {
                menu->addSeparator();
                continue;
            }
            QAction* action = menu->addAction(item.text);
            action->setObjectName(nameOf(item.command));
            // The views can be windows of their own, so the keys must work whichever window of the
            // program is active, not just the main one.
            action->setShortcutContext(Qt::ApplicationShortcut);
            // The lambda outlives the loop, so it captures a copy of the command rather than the
            // loop's reference.
            const Command command = item.command;
            connect(action, &QAction::triggered, this,
                    [this, command] { handlers_.runCommand(command); });
            // A click flips the check mark of a checkable action by itself; updateCheckMarks()
            // sets it from the setup's flag.
            if (command == Command::Seed) {
                action->setCheckable(true);
                seed_ = action;
            }
        }
    }
    bar->setCornerWidget(right, Qt::TopRightCorner);
}

void MainMenus::addShortcuts() {
    for (const Shortcut& shortcut : commandShortcuts()) {
        // These actions first belong to the window alone, which is enough for their keys to work.
        // addExtras() later lists them in the Tools menu.
        auto* action = new QAction(shortcut.meaning, &window_);
        action->setObjectName(nameOf(shortcut.command));
        action->setShortcut(QKeySequence(shortcut.keys));
        action->setShortcutContext(Qt::ApplicationShortcut);
        const Command command = shortcut.command;
        connect(action, &QAction::triggered, this,
                [this, command] { handlers_.runCommand(command); });
        window_.addAction(action);
    }
    // The thread count is no command, so this action has a word for a name and its own handler.
    auto* threads = new QAction(threadsMeaning, &window_);
    threads->setObjectName("threads");
    threads->setShortcut(QKeySequence(threadsKeys));
    threads->setShortcutContext(Qt::ApplicationShortcut);
    connect(threads, &QAction::triggered, this, [this] { handlers_.askWorkerThreads(); });
    window_.addAction(threads);
}

// The keys' actions are the Tools menu's items too, so that the menu shows them.
void MainMenus::addExtras() {
    QMenuBar* bar = window_.menuBar();
    // The list is taken before Tools is inserted, so popups[3] stays the Window menu throughout
    // this method although its place in the bar moves to 4.
    const QList<QAction*> popups = bar->actions();
    QMenu* world = popups[0]->menu();
    world->addSeparator();
    QAction* quit = world->addAction("&Quit");
    quit->setObjectName("quit");
    quit->setShortcut(QKeySequence("Ctrl+Q"));
    quit->setShortcutContext(Qt::ApplicationShortcut);
    // Quitting closes the window, so it passes through the same close event, and the same
    // question, as the window's own close button.
    connect(quit, &QAction::triggered, &window_, &QWidget::close);

    QMenu* windows = popups[3]->menu();
    windows->addSeparator();
    minimized_ = windows->addAction("Start &Minimized");
    minimized_->setObjectName("minimized");
    minimized_->setCheckable(true);
    single_ = windows->addAction("Single &Window");
    single_->setObjectName("singleWindow");
    single_->setCheckable(true);
    // The remembered choice is set before the signal is connected. Otherwise restoring it would
    // call useSingleWindow() while the main window is still being constructed.
    single_->setChecked(QSettings().value(singleWindowKey, false).toBool());
    single_->setToolTip("One window with docks: the map of every route, the truck table, the "
                        "picked truck, the figures and the chart; always for more than four "
                        "trucks or 128 cities");
    connect(single_, &QAction::toggled, this, [this](bool on) {
        QSettings().setValue(singleWindowKey, on);
        handlers_.useSingleWindow(on);
    });

    QMenu* tools = new QMenu("&Tools", bar);
    bar->insertMenu(popups[3], tools);
    // The window's own actions are those addShortcuts() added. One whose command is Nothing keeps
    // its key but gets no menu item.
    for (QAction* action : window_.actions()) {
        if (action->objectName() != nameOf(Command::Nothing)) {
            tools->addAction(action);
        }
    }

    // Help is the first popup of the right-hand bar, which can only be reached as the corner
    // widget.
    auto* corner = qobject_cast<QMenuBar*>(bar->cornerWidget(Qt::TopRightCorner));
    QMenu* help = corner->actions()[0]->menu();
    QAction* keys = new QAction("&Keys and Figures ...", help);
    keys->setObjectName("help");
    keys->setShortcut(QKeySequence(QKeySequence::HelpContents));
    keys->setShortcutContext(Qt::ApplicationShortcut);
    connect(keys, &QAction::triggered, this, [this] { handlers_.showHelp(); });
    // value(0) is null for an empty menu, and inserting before null appends, so the item comes
    // first either way.
    help->insertAction(help->actions().value(0), keys);
}

void MainMenus::addFileItems() {
    const QList<QAction*> popups = window_.menuBar()->actions();
    QMenu* world = popups[0]->menu();
    recent_ = new QMenu("&Recent", world);
    recent_->setObjectName("recent");
    // Recent becomes the second item of the World menu. The action insertMenu() returns gets the
    // same name as the menu itself.
    world->insertMenu(world->actions().value(1), recent_)->setObjectName("recent");
    fillRecent();

    QMenu* data = popups[2]->menu();
    QAction* plan = data->addAction("Export &Loading Plan ...");
    // The tool bar's Export menu and the enabling in follow() both find this action by its name.
    plan->setObjectName("plan");
    plan->setToolTip("Write the best plan's loading plan as JSON, as halvane-batch --plan does");
    connect(plan, &QAction::triggered, this, [this] { handlers_.exportLoadingPlan(); });

    // Since addExtras() position 3 is Tools, no longer Window. The menu is kept because
    // addToolItems() appends to it later.
    tools_ = popups[3]->menu();
    tools_->addSeparator();
    QAction* known = tools_->addAction("Best &Known Value ...");
    known->setObjectName("bestKnown");
    connect(known, &QAction::triggered, this, [this] { handlers_.askBestKnown(); });
}

void MainMenus::addOpenItems() {
    QMenu* world = window_.menuBar()->actions()[0]->menu();
    QAction* open = new QAction("&Open World ...", world);
    open->setObjectName("openWorld");
    open->setShortcut(QKeySequence::Open);
    open->setShortcutContext(Qt::ApplicationShortcut);
    open->setToolTip("Import a world file (native, TSPLIB .tsp, CVRPLIB .vrp) chosen in a file "
                     "dialog: the World, Population and Parameter dialogs, then the import");
    connect(open, &QAction::triggered, this, [this] { handlers_.openWorld(); });
    // Each of these items is inserted directly before Recent, so they appear in the order of the
    // calls: Open World, Open Run, Save Run, Recent.
    world->insertAction(recent_->menuAction(), open);

    QAction* openRun = new QAction("Open Ru&n ...", world);
    openRun->setObjectName("openRun");
    openRun->setToolTip("Continue the run of a checkpoint (Save Run's, halvane-batch "
                        "--checkpoint's) as if it had never stopped");
    connect(openRun, &QAction::triggered, this, [this] { handlers_.openRun(); });
    world->insertAction(recent_->menuAction(), openRun);
    QAction* saveRun = new QAction("Sa&ve Run ...", world);
    saveRun->setObjectName("saveRun");
    saveRun->setToolTip("Write the whole state of the run to a checkpoint, which Open Run and "
                        "halvane-batch --resume continue");
    connect(saveRun, &QAction::triggered, this, [this] { handlers_.saveRun(); });
    world->insertAction(recent_->menuAction(), saveRun);

    // Open Setup and then Presets are inserted before this item, which leaves Load Setup below
    // both.
    QAction* loadSetup = window_.findChild<QAction*>(nameOf(Command::LoadSetup));
    QAction* setup = new QAction("Open Set&up ...", world);
    setup->setObjectName("openSetup");
    setup->setToolTip("Load Setup from a setup file chosen in a file dialog");
    connect(setup, &QAction::triggered, this, [this] { handlers_.openSetup(); });
    world->insertAction(loadSetup, setup);

    auto* presets = new PresetMenu(handlers_.loadSetup, world);
    world->insertMenu(loadSetup, presets);
}

void MainMenus::addToolItems(const QList<QAction*>& items) {
    tools_->addActions(items);
}

void MainMenus::addViewMenu(ViewSet& views, WindowSystem& windows) {
    QMenuBar* bar = window_.menuBar();
    viewMenu_ = new ViewMenu(views, windows, bar);
    // Position 3 is Tools at this point, so View lands between Data and Tools.
    bar->insertMenu(bar->actions()[3], viewMenu_);
}

// The commands' own menu items, so that the buttons are enabled as the items are.
void MainMenus::addToolBar() {
    auto* bar = new QToolBar("Tool Bar", &window_);
    // QMainWindow's saved state recognises tool bars by object name, and the single window's
    // layout is saved and restored that way.
    bar->setObjectName("toolBar");
    // Words, not icons: they fit the main window's first width and need no legend.
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->setMovable(false);
    for (const Command command : toolCommands) {
        bar->addAction(window_.findChild<QAction*>(nameOf(command)));
    }
    // A shorter word, so that the whole bar fits the first width.
    QAction* chart = window_.findChild<QAction*>(nameOf(Command::Convergence));
    // The icon text is what the button shows; the menu item keeps its longer text although both
    // are the same action.
    chart->setIconText("Chart");
    chart->setToolTip("The convergence chart (Window / Convergence)");
    auto* exports = new QMenu(&window_);
    for (const QString& name :
         {nameOf(Command::WriteBest), nameOf(Command::WriteTour), QString("plan")}) {
        exports->addAction(window_.findChild<QAction*>(name));
    }
    QAction* exporting = bar->addAction("Export");
    // The button has its own name because follow() disables it as a whole while there is no
    // population.
    exporting->setObjectName("export");
    exporting->setToolTip("Write the best plan: best.txt, best.tour or the loading plan");
    exporting->setMenu(exports);
    // The action itself does nothing when triggered, so a click anywhere on the button has to open
    // the menu.
    qobject_cast<QToolButton*>(bar->widgetForAction(exporting))
        ->setPopupMode(QToolButton::InstantPopup);
    window_.addToolBar(bar);
}

void MainMenus::fillRecent() {
    // Clearing also deletes the old items, which the menu owns. The list is rebuilt from the
    // stored one after each change.
    recent_->clear();
    const QStringList worlds = recent::worlds();
    for (int i = 0; i < worlds.size(); ++i) {
        const QString path = worlds[i];
        // The ampersand before the number makes its first digit the mnemonic, and doubling those
        // in the path keeps them visible: the first entry /data/a&b.vrp becomes "&1
        // /data/a&&b.vrp". The path is filled in last, so a "%1" within it is not replaced.
        QAction* item =
            recent_->addAction(QString("&%1 %2").arg(i + 1).arg(QString(path).replace("&", "&&")));
        connect(item, &QAction::triggered, this, [this, path] { handlers_.importRecent(path); });
    }
    recent_->addSeparator();
    QAction* clear = recent_->addAction("&Clear List");
    connect(clear, &QAction::triggered, this, [this] {
        recent::clearWorlds();
        fillRecent();
    });
    recent_->setEnabled(!worlds.empty());
}

void MainMenus::updateCheckMarks(const Setup& setup) {
    // setChecked() does not emit triggered, so following the flag does not run the Seed command
    // again.
    seed_->setChecked(setup.testFlags(flag::RNDSEED));
}

bool MainMenus::startsMinimized() const {
    return minimized_->isChecked();
}

bool MainMenus::singleWindow() const {
    return single_->isChecked();
}

void MainMenus::follow(const World& world) {
    const bool population = world.getPopulations() != 0;
    const auto enable = [this](Command command, bool enabled) {
        // Every action of the name is set, so that the menu item and the key agree; a disabled
        // action ignores its shortcut too.
        for (QAction* action : window_.findChildren<QAction*>(nameOf(command))) {
            action->setEnabled(enabled);
        }
    };
    // With a population exactly one of Start and Stop is enabled. A world that has cities but no
    // population can be neither started nor viewed, yet it can still be destroyed.
    enable(Command::Start, population && world.running == 0);
    enable(Command::Stop, world.running != 0);
    enable(Command::DestroyWorld, population || world.getCities() != 0);
    for (const Command command : populationCommands) {
        enable(command, population);
    }
    viewMenu_->follow(world);
    for (const char* name : populationItems) {
        window_.findChild<QAction*>(name)->setEnabled(population);
    }
}

} // namespace halvane
