#include "shell/main_window.h"

#include "engine/workers.h"
#include "shell/about_dialog.h"
#include "shell/convergence_window.h"
#include "shell/export_name.h"
#include "shell/idle_loop.h"
#include "shell/inspection_dialog.h"
#include "shell/menu.h"
#include "shell/menu_keys.h"
#include "shell/pictures.h"
#include "shell/qt_services.h"
#include "shell/recent_worlds.h"
#include "shell/run_status.h"
#include "shell/shortcuts.h"
#include "shell/status_area.h"
#include "shell/tsplib_optima.h"
#include "shell/view_menu.h"
#include "shell/view_window.h"
#include "views/arrange.h"
#include "world/world.h"

#include <QChartView>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace halvane {

namespace {

// The window's frame, as the window manager has drawn it; none before it has.
QMargins frameOf(const QWidget& window) {
    const QRect inner = window.geometry();
    const QRect outer = window.frameGeometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

// Shows the window normally with its frame on the rectangle, in screen pixels.
// A window the window manager has not framed yet (a view just made) is given
// the frame of one it has, which every window of the workbench shares.
void placeTopLevel(QWidget& window, const Rect& rect, const QMargins& framed) {
    window.showNormal();
    const QMargins frame = frameOf(window).isNull() ? framed : frameOf(window);
    window.setGeometry(QRect(rect.x, rect.y, rect.width, rect.height).marginsRemoved(frame));
}

// Layouts count from the top left of the screen, which need not be the desktop's.
void moveBy(Layout& layout, QPoint origin) {
    const auto move = [origin](Rect& r) {
        r.x += origin.x();
        r.y += origin.y();
    };
    move(layout.main);
    for (int i = 0; i < ViewSet::count; ++i) {
        if (layout.routes[i]) {
            move(*layout.routes[i]);
        }
        if (layout.trucks[i]) {
            move(*layout.trucks[i]);
        }
    }
}

// The commands that act on a population, and need one to be enabled.
constexpr Command populationCommands[] = {Command::View,      Command::Disturb,
                                          Command::RouteFile, Command::ReportBest,
                                          Command::WriteBest, Command::WriteTour};
// The items that are no command but need a population too.
constexpr const char* populationItems[] = {"plan", "export"};

// The tool bar's commands.
constexpr Command toolCommands[] = {Command::New,  Command::Import,  Command::Start,
                                    Command::Stop, Command::Arrange, Command::Convergence};

constexpr const char* helpText =
    "<p><b>The status display</b></p>"
    "<p><i>Cities, Trucks, Best Pop</i>: the world's cities (the depot included), its trucks "
    "and the population with the best plan.</p>"
    "<p><i>Pop, Gen</i>: a population and its generation (genesis makes the first). "
    "<i>Indivs</i>: its individuals after the duplicates went, before the cut to the "
    "population size; <i>Dupes</i>: the duplicates removed in the last generation.</p>"
    "<p><i>Best, Mean, Poor</i>: the lowest, mean and highest fitness of the population; the "
    "fitness is the route length plus the penalties of the packs left behind, lower is "
    "better. <i>Sex</i>: the share of individuals of one sex; <i>Diff</i>: how much worse "
    "the poor plan is than the best, in per cent.</p>"
    "<p>Each operator line: the share of the survivors the operator made since genesis, "
    "then in the last generation.</p>"
    "<p><b>The status bar</b>: running or stopped, the generation, generations per second, the "
    "time spent running since genesis and the best fitness; <i>Gap</i>: how much the best "
    "fitness is above the best-known value, in per cent (the optimum of an imported TSPLIB "
    "instance, or Tools / Best Known Value). Then the last file read or written.</p>"
    "<p><b>The view titles</b>: a route view's <i>R</i> is its truck, <i>L</i> the route "
    "length, <i>C</i> the cities on the route and <i>P</i> the packs assigned to the truck. A "
    "truck view's <i>T</i> is its truck, <i>L</i> the loaded packs, <i>P</i> the penalty of the "
    "packs left behind, <i>Ve</i> the loaded volume as a share of the truck, <i>Vi</i> the "
    "loaded volume as a share of the block it fills (its extent) and <i>Vie</i> that block as a "
    "share of the truck.</p>"
    "<p>Hold the pointer over a line of the status display for what its figures mean.</p>"
    "<p>The keys are shown in the menus; Help / About lists them too.</p>";

} // namespace

MainWindow::MainWindow(Setup& setup, World& world, Statistics& statistics, Random& random,
                       QtServices& services, IdleLoop& idle)
    : setup_(setup), world_(world), statistics_(statistics), services_(services), idle_(idle),
      dialogs_(*this), commands_(setup, world, statistics, random, dialogs_, *this),
      status_(new StatusArea(world, statistics, drawing_, this)), fileStatus_(new QLabel(this)),
      exportFolder_(QDir::current()), chart_(new ConvergenceWindow(convergence_, this)),
      runStatus_(new RunStatus(world, this)) {
    setWindowTitle("Halvane");
    setWindowIcon(QIcon(QPixmap(picture::mainIcon.file)));
    setCentralWidget(status_);
    statusBar()->addWidget(runStatus_);
    // The last file read or written; a long path is cut, and the tooltip shows it whole.
    fileStatus_->setObjectName("fileStatus");
    fileStatus_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    fileStatus_->setContentsMargins(fontMetrics().averageCharWidth() * 3, 0, 0, 0);
    statusBar()->addWidget(fileStatus_, 1);
    buildMenu();
    addShortcuts();
    addMenuExtras();
    addFileItems();
    addViewMenu();
    addToolBar();
    new MenuKeys(*this);
    updateCheckMarks();
    updateActions();
    move(50, 50);
    resize(400, 200);
    addExportMenu(chart_->chartView(), [this](ImageFormat format) {
        exportImage(chart_->chartView(), format, "convergence");
    });
    idle_.setAfterGeneration([this] { generationEnded(); });
}

MainWindow::~MainWindow() {
    idle_.setAfterGeneration({});
}

int MainWindow::runCommand(Command command) {
    const int result = commands_.dispatchCommand(command);
    idle_.update();
    updateActions();
    return result;
}

void MainWindow::buildMenu() {
    auto* right = new QMenuBar(menuBar());
    for (const MenuPopup& popup : mainMenu()) {
        QMenu* menu = (popup.atRightEnd ? right : menuBar())->addMenu(popup.title);
        for (const MenuItem& item : popup.items) {
            if (item.text == nullptr) {
                menu->addSeparator();
                continue;
            }
            QAction* action = menu->addAction(item.text);
            action->setObjectName(QString::number(commandNumber(item.command)));
            action->setShortcutContext(Qt::ApplicationShortcut);
            const Command command = item.command;
            connect(action, &QAction::triggered, this, [this, command] { runCommand(command); });
            if (command == Command::Seed) {
                action->setCheckable(true);
                seed_ = action;
            }
        }
    }
    menuBar()->setCornerWidget(right, Qt::TopRightCorner);
}

void MainWindow::addShortcuts() {
    for (const Shortcut& shortcut : commandShortcuts()) {
        auto* action = new QAction(shortcut.meaning, this);
        action->setObjectName(QString::number(commandNumber(shortcut.command)));
        action->setShortcut(QKeySequence(shortcut.keys));
        action->setShortcutContext(Qt::ApplicationShortcut);
        const Command command = shortcut.command;
        connect(action, &QAction::triggered, this, [this, command] { runCommand(command); });
        addAction(action);
    }
    auto* threads = new QAction(threadsMeaning, this);
    threads->setObjectName("threads");
    threads->setShortcut(QKeySequence(threadsKeys));
    threads->setShortcutContext(Qt::ApplicationShortcut);
    connect(threads, &QAction::triggered, this, &MainWindow::askWorkerThreads);
    addAction(threads);
}

// The keys' actions are the Tools menu's items too, so that the menu shows them.
void MainWindow::addMenuExtras() {
    const QList<QAction*> popups = menuBar()->actions();
    QMenu* world = popups[0]->menu();
    world->addSeparator();
    QAction* quit = world->addAction("&Quit");
    quit->setObjectName("quit");
    quit->setShortcut(QKeySequence("Ctrl+Q"));
    quit->setShortcutContext(Qt::ApplicationShortcut);
    connect(quit, &QAction::triggered, this, &QWidget::close);

    QMenu* windows = popups[3]->menu();
    windows->addSeparator();
    minimized_ = windows->addAction("Start &Minimized");
    minimized_->setObjectName("minimized");
    minimized_->setCheckable(true);

    QMenu* tools = new QMenu("&Tools", menuBar());
    menuBar()->insertMenu(popups[3], tools);
    for (QAction* action : actions()) {
        if (action->objectName() != QString::number(commandNumber(Command::Nothing))) {
            tools->addAction(action);
        }
    }

    auto* corner = qobject_cast<QMenuBar*>(menuBar()->cornerWidget(Qt::TopRightCorner));
    QMenu* help = corner->actions()[0]->menu();
    QAction* keys = new QAction("&Keys and Figures ...", help);
    keys->setObjectName("help");
    keys->setShortcut(QKeySequence(QKeySequence::HelpContents));
    keys->setShortcutContext(Qt::ApplicationShortcut);
    connect(keys, &QAction::triggered, this, &MainWindow::showHelp);
    help->insertAction(help->actions().value(0), keys);
}

void MainWindow::addViewMenu() {
    viewMenu_ = new ViewMenu(views_, *this, menuBar());
    menuBar()->insertMenu(menuBar()->actions()[3], viewMenu_);
}

void MainWindow::addFileItems() {
    const QList<QAction*> popups = menuBar()->actions();
    QMenu* world = popups[0]->menu();
    recent_ = new QMenu("&Recent", world);
    recent_->setObjectName("recent");
    world->insertMenu(world->actions().value(1), recent_)->setObjectName("recent");
    fillRecentMenu();

    QMenu* data = popups[2]->menu();
    QAction* plan = data->addAction("Export &Loading Plan ...");
    plan->setObjectName("plan");
    plan->setToolTip("Write the best plan's loading plan as JSON, as halvane-batch --plan does");
    connect(plan, &QAction::triggered, this, &MainWindow::exportLoadingPlan);

    QMenu* tools = popups[3]->menu();
    tools->addSeparator();
    QAction* known = tools->addAction("Best &Known Value ...");
    known->setObjectName("bestKnown");
    connect(known, &QAction::triggered, this, &MainWindow::askBestKnown);
}

// The commands' own menu items, so that the buttons are enabled as the items are.
void MainWindow::addToolBar() {
    auto* bar = new QToolBar("Tool Bar", this);
    bar->setObjectName("toolBar");
    // Words, not icons: they fit the main window's first width and need no legend.
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->setMovable(false);
    for (const Command command : toolCommands) {
        bar->addAction(findChild<QAction*>(QString::number(commandNumber(command))));
    }
    // A shorter word, so that the whole bar fits the first width.
    QAction* chart = findChild<QAction*>(QString::number(commandNumber(Command::Convergence)));
    chart->setIconText("Chart");
    chart->setToolTip("The convergence chart (Window / Convergence)");
    auto* exports = new QMenu(this);
    for (const char* name : {"45", "46", "plan"}) {
        exports->addAction(findChild<QAction*>(name));
    }
    QAction* exporting = bar->addAction("Export");
    exporting->setObjectName("export");
    exporting->setToolTip("Write the best plan: best.txt, best.tour or the loading plan");
    exporting->setMenu(exports);
    qobject_cast<QToolButton*>(bar->widgetForAction(exporting))
        ->setPopupMode(QToolButton::InstantPopup);
    QMainWindow::addToolBar(bar);
}

void MainWindow::fillRecentMenu() {
    recent_->clear();
    const QStringList worlds = recent::worlds();
    for (int i = 0; i < worlds.size(); ++i) {
        const QString path = worlds[i];
        QAction* item =
            recent_->addAction(QString("&%1 %2").arg(i + 1).arg(QString(path).replace("&", "&&")));
        connect(item, &QAction::triggered, this, [this, path] { importRecent(path); });
    }
    recent_->addSeparator();
    QAction* clear = recent_->addAction("&Clear List");
    connect(clear, &QAction::triggered, this, [this] {
        recent::clearWorlds();
        fillRecentMenu();
    });
    recent_->setEnabled(!worlds.empty());
}

// As Import with the file chosen: the World, Population and Parameter dialogs first.
// A file that is gone leaves the list before anything is asked or destroyed.
void MainWindow::importRecent(const QString& path) {
    if (!QFileInfo(path).isFile()) {
        services_.information("Cannot open '" + path.toStdString() + "': no world was imported");
        recent::removeWorld(path);
        fillRecentMenu();
        return;
    }
    const QString name = path.size() <= static_cast<qsizetype>(Setup::maxFileName)
                             ? path
                             : QDir::current().relativeFilePath(path);
    commands_.importFile(QFile::encodeName(name).toStdString(), true);
    idle_.update();
    updateActions();
}

void MainWindow::openStartFiles(const QString& setupFile, const QString& worldFile) {
    if (!setupFile.isEmpty()) {
        commands_.loadSetupFile(QFile::encodeName(setupFile).toStdString());
    }
    if (!worldFile.isEmpty()) {
        commands_.importFile(QFile::encodeName(worldFile).toStdString(), false);
    }
    idle_.update();
    updateActions();
}

QString MainWindow::fileStatus() const {
    return fileStatus_->text();
}

void MainWindow::reportFile(const std::string& text) {
    fileStatus_->setText(QString::fromLocal8Bit(text));
    fileStatus_->setToolTip(fileStatus_->text());
}

// A typed value belongs to the world it was typed for; an instance that
// optima.csv lists has its optimum when the plan is one closed tour.
void MainWindow::worldImported(const std::string& path) {
    const QString file = QString::fromLocal8Bit(path);
    recent::addWorld(file);
    fillRecentMenu();
    typedBest_.reset();
    const bool tour = world_.getTrucks() == 1 && world_.testFlags(flag::ROUTING) &&
                      !world_.testFlags(flag::PACKING) && world_.testFlags(flag::RET2DEP) &&
                      world_.testFlags(flag::GRMATRIX);
    optimum_ =
        tour ? tsplibOptimum(QFileInfo(file).completeBaseName(), world_.getCities()) : std::nullopt;
    updateBestKnown();
}

void MainWindow::updateBestKnown() {
    runStatus_->setBestKnown(typedBest_ ? typedBest_ : optimum_);
}

void MainWindow::askBestKnown() {
    bool ok = false;
    const QString answer = QInputDialog::getText(
        this, "Best Known Value",
        "Best known fitness, for the gap in the status bar\n(empty: the TSPLIB optimum of an "
        "imported instance, if known):",
        QLineEdit::Normal, typedBest_ ? QString::number(*typedBest_, 'g', 12) : QString(), &ok);
    if (ok) {
        bool number = false;
        const double value = answer.trimmed().toDouble(&number);
        if (answer.trimmed().isEmpty()) {
            typedBest_.reset();
        } else if (number && value > 0.0) {
            typedBest_ = value;
        } else {
            services_.information("The best known value is a number above 0, or empty");
        }
        updateBestKnown();
    }
    idle_.update();
}

void MainWindow::exportLoadingPlan() {
    const QString name = QFileDialog::getSaveFileName(this, "Export Loading Plan",
                                                      nextExportName(exportFolder_, "plan", "json"),
                                                      "Loading plans (*.json)");
    if (!name.isEmpty() && commands_.writePlan(QFile::encodeName(name).toStdString())) {
        exportFolder_ = QFileInfo(name).absoluteDir();
    }
    idle_.update();
}

void MainWindow::showHelp() {
    QMessageBox box(QMessageBox::NoIcon, "Halvane Help", helpText, QMessageBox::Ok, this);
    box.setTextFormat(Qt::RichText);
    box.exec();
    idle_.update();
}

bool MainWindow::startsMinimized() const {
    return minimized_->isChecked();
}

void MainWindow::updateActions() {
    const bool population = world_.getPopulations() != 0;
    const auto enable = [this](Command command, bool enabled) {
        for (QAction* action : findChildren<QAction*>(QString::number(commandNumber(command)))) {
            action->setEnabled(enabled);
        }
    };
    runStatus_->follow();
    enable(Command::Start, population && world_.running == 0);
    enable(Command::Stop, world_.running != 0);
    enable(Command::DestroyWorld, population || world_.getCities() != 0);
    for (const Command command : populationCommands) {
        enable(command, population);
    }
    viewMenu_->follow(world_);
    for (const char* name : populationItems) {
        findChild<QAction*>(name)->setEnabled(population);
    }
}

// Runs between generations: the dialog is modal, so the idle loop waits.
void MainWindow::askWorkerThreads() {
    Workers& workers = idle_.workers();
    bool ok = false;
    const int threads = QInputDialog::getInt(this, "Threads",
                                             "Worker threads (0: one per core):", workers.threads(),
                                             0, maxWorkerThreads(), 1, &ok);
    if (ok) {
        workers.setThreads(threads);
    }
    idle_.update();
}

ViewWindow* MainWindow::viewWindow(WindowHandle handle) const {
    const auto found = std::find_if(windows_.begin(), windows_.end(),
                                    [handle](const auto& w) { return w->handle() == handle; });
    return found == windows_.end() ? nullptr : found->get();
}

void MainWindow::copyRouteTour(int truck, const Tour& tour) {
    views_.routes[truck].copyTour(tour);
}

void MainWindow::copyTruckTour(int truck, const Tour& tour) {
    views_.trucks[truck].copyTour(tour);
}

void MainWindow::drawStatus() {
    status_->update();
}

void MainWindow::repaintRouteView(int truck) {
    views_.routes[truck].window.repaint(*this);
}

void MainWindow::repaintTruckView(int truck) {
    views_.trucks[truck].window.repaint(*this);
}

WindowHandle MainWindow::createViewWindow(ViewKind kind) {
    windows_.push_back(
        std::make_unique<ViewWindow>(kind, views_, world_, statistics_, services_, drawing_));
    ViewWindow* window = windows_.back().get();
    const QString baseName = kind == ViewKind::Route ? "route" : "truck";
    addExportMenu(*window, [this, window, baseName](ImageFormat format) {
        exportImage(*window, format, baseName);
    });
    return window->handle();
}

// Without the minimized start the views wait hidden for the arrangement after genesis.
void MainWindow::showViewWindow(WindowHandle handle) {
    if (startsMinimized()) {
        viewWindow(handle)->showMinimized();
    }
}

void MainWindow::destroyViewWindow(WindowHandle handle) {
    std::erase_if(windows_, [handle](const auto& w) { return w->handle() == handle; });
}

void MainWindow::placeWindow(WindowHandle handle, const Rect& rect) {
    placeTopLevel(*viewWindow(handle), rect, frameOf(*this));
}

void MainWindow::repaintWindow(WindowHandle handle) {
    viewWindow(handle)->update();
}

// A new world starts a new chart with the generation genesis evaluated; an
// imported one learns its optimum afterwards.
void MainWindow::rebuildViews() {
    views_.rebuildViews(world_, statistics_, *this);
    optimum_.reset();
    updateBestKnown();
    runStatus_->restart();
    convergence_.clear();
    convergence_.record(world_);
    chart_->changed();
    status_->update();
    if (!startsMinimized() && world_.getPopulations() != 0) {
        arrange();
    }
    updateActions();
}

void MainWindow::destroyViewWindows() {
    views_.destroyWindows(*this);
    convergence_.clear();
    chart_->changed();
    status_->update();
    updateActions();
}

void MainWindow::generationEnded() {
    convergence_.record(world_);
    chart_->changed();
    if (world_.running == 0) {
        updateActions();
    }
}

void MainWindow::showConvergence() {
    chart_->show();
    chart_->raise();
}

void MainWindow::exportImage(QWidget& window, ImageFormat format, const QString& baseName) {
    const bool png = format == ImageFormat::Png;
    const QString name =
        QFileDialog::getSaveFileName(&window, png ? "Export PNG" : "Export SVG",
                                     nextExportName(exportFolder_, baseName, png ? "png" : "svg"),
                                     png ? "PNG pictures (*.png)" : "SVG drawings (*.svg)");
    if (!name.isEmpty()) {
        if (writeImage(window, name, format)) {
            exportFolder_ = QFileInfo(name).absoluteDir();
            reportFile(fileReport(QFile::encodeName(name).toStdString(), "written to"));
        } else {
            services_.information("Cannot write " + name.toStdString());
        }
    }
    idle_.update(); // after the modal dialog and box, the run goes on
}

void MainWindow::arrange() {
    showNormal();
    const QRect screenArea = screen()->geometry();
    Layout layout =
        arrangeLayout(world_.getTrucks(), world_.testFlags(flag::ROUTING),
                      world_.testFlags(flag::PACKING), screenArea.width(), screenArea.height());
    moveBy(layout, screenArea.topLeft());
    views_.place(layout, *this);
    placeTopLevel(*this, layout.main, frameOf(*this));
    // The keys and the menu's mnemonics go to the main window, not to the last view shown.
    raise();
    activateWindow();
}

void MainWindow::updateCheckMarks() {
    seed_->setChecked(setup_.testFlags(flag::RNDSEED));
}

bool MainWindow::askSeedNumber(std::string& text) {
    bool ok = false;
    const QString answer = QInputDialog::getText(
        this, "Seed Number",
        "Clock reading RNDSEED seeds from (empty: the clock):", QLineEdit::Normal,
        QString::fromStdString(text), &ok);
    if (ok) {
        text = answer.trimmed().toStdString();
    }
    return ok;
}

void MainWindow::showRouteFile(const MeasuredRoute& measured) {
    views_.showRouteFile(measured, world_.getTrucks());
    for (int t = 0; t < ViewSet::count; ++t) {
        repaintRouteView(t);
    }
}

void MainWindow::runAbout() {
    AboutDialog(this).exec();
}

void MainWindow::inspect(const Individual& best) {
    InspectionDialog(best, views_, *this, this).exec();
}

bool MainWindow::confirmClose() {
    const bool confirmed = commands_.confirmClose();
    idle_.update();
    updateActions();
    return confirmed;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (confirmClose()) {
        event->accept();
    } else {
        event->ignore();
    }
}

} // namespace halvane
