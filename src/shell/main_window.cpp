/*
 * Joins the world and its commands to everything on the screen. Commands arrive through the menus
 * and keys, are dispatched by the command object, and call back into this window to show dialogs,
 * make views and repaint them; afterwards the idle loop and the menus are brought up to date.
 * Generations run in the idle loop, which calls back after each one so that the chart and the run
 * guide can follow. The views appear either as separate windows or as docks of one window, and the
 * layout has to be settled before views are made, because it decides which kind is created.
 */
#include "shell/main_window.h"

#include "engine/population.h"
#include "engine/workers.h"
#include "shell/about_dialog.h"
#include "shell/convergence_window.h"
#include "shell/data_folder.h"
#include "shell/export_name.h"
#include "shell/help_text.h"
#include "shell/idle_loop.h"
#include "shell/inspection_dialog.h"
#include "shell/main_menus.h"
#include "shell/operator_stats_window.h"
#include "shell/pictures.h"
#include "shell/qt_services.h"
#include "shell/recent_worlds.h"
#include "shell/run_guide.h"
#include "shell/run_status.h"
#include "shell/single_window.h"
#include "shell/status_area.h"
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
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>

#include <algorithm>

namespace halvane {

namespace {

// The window's frame, as the window manager has drawn it; none before it has.
QMargins frameOf(const QWidget& window) {
    // The margins are the distances between the outer and inner edges: an outer left edge at 100
    // and an inner one at 108 give a left margin of 8. All four are 0 while the window has no
    // frame.
    const QRect inner = window.geometry();
    const QRect outer = window.frameGeometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

// Shows the window normally with its frame on the rectangle, in screen pixels.
// A window the window manager has not framed yet (a view just made) is given
// the frame of one it has, which every window of the workbench shares.
void placeTopLevel(QWidget& window, const Rect& rect, const QMargins& framed) {
    // A minimized or maximized window has to return to normal first for the geometry to apply.
    // setGeometry() takes the area inside the frame, so the frame is subtracted: 400 by 300 at
    // (100, 50) with margins of 8 left, right and below and 30 above becomes 384 by 262 at (108,
    // 80).
    window.showNormal();
    const QMargins frame = frameOf(window).isNull() ? framed : frameOf(window);
    window.setGeometry(QRect(rect.x, rect.y, rect.width, rect.height).marginsRemoved(frame));
}

// Layouts count from the top left of the screen, which need not be the desktop's.
void moveBy(Layout& layout, QPoint origin) {
    // Only the position changes. On a screen that starts at x = 1920, a rectangle at x = 0 moves
    // to 1920 and keeps its size. Slots without a view have no rectangle and are skipped.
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

} // namespace

// The menus must exist before updateCheckMarks(), updateActions() and followLayout(), which all
// use them, and the single window before followLayout(), which may show it at once when that
// layout was remembered.
MainWindow::MainWindow(Setup& setup, World& world, Statistics& statistics, Random& random,
                       QtServices& services, IdleLoop& idle)
    : setup_(setup), world_(world), statistics_(statistics), services_(services), idle_(idle),
      dialogs_(*this), commands_(setup, world, statistics, random, dialogs_, *this),
      status_(new StatusArea(world, statistics, drawing_, this)), fileStatus_(new QLabel(this)),
      exportFolder_(QDir::current()), chart_(new ConvergenceWindow(convergence_, this)),
      operatorStats_(new OperatorStatsWindow(statistics.operators, this)),
      runStatus_(new RunStatus(world, this)), guide_(new RunGuide(
                                                  world, [this] { runCommand(Command::Disturb); },
                                                  [this] { return bestKnown_.value(); }, this)),
      bestKnown_(*runStatus_) {
    setWindowTitle("Halvane");
    setWindowIcon(QIcon(QPixmap(picture::mainIcon.file)));
    setCentralWidget(status_);
    statusBar()->addWidget(runStatus_);
    statusBar()->addWidget(guide_);
    // The last file read or written; a long path is cut, and the tooltip shows it whole.
    fileStatus_->setObjectName("fileStatus");
    // With this policy the label's text does not count towards the window's minimum width, so a
    // long path cannot force the window wider.
    fileStatus_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    fileStatus_->setContentsMargins(fontMetrics().averageCharWidth() * 3, 0, 0, 0);
    statusBar()->addWidget(fileStatus_, 1);
    menus_ = new MainMenus(
        *this, views_, *this,
        MenuHandlers{.runCommand = [this](Command command) { runCommand(command); },
                     .askWorkerThreads = [this] { askWorkerThreads(); },
                     .showHelp = [this] { showHelp(); },
                     .exportLoadingPlan = [this] { exportLoadingPlan(); },
                     .askBestKnown = [this] { askBestKnown(); },
                     .importRecent = [this](const QString& path) { importRecent(path); },
                     .openWorld = [this] { openWorld(); },
                     .openSetup = [this] { openSetup(); },
                     .saveRun = [this] { saveRun(); },
                     .openRun = [this] { openRun(); },
                     .loadSetup =
                         [this](const QString& path) {
                             // The commands take file names as bytes, so paths from Qt are
                             // converted to the file system's encoding here and in the other
                             // methods that pass one on.
                             commands_.loadSetupFile(QFile::encodeName(path).toStdString());
                         },
                     .useSingleWindow = [this](bool on) { useSingleWindow(on); }});
    // The guide's items follow Best Known Value, which the menus have added by now.
    menus_->addToolItems(guide_->toolItems());
    single_ = new SingleWindow(*this, views_, world_, statistics_, services_, drawing_, *runStatus_,
                               *chart_, [this](int truck) { pickTruck(truck); });
    updateCheckMarks();
    updateActions();
    move(50, 50);
    resize(400, 200);
    followLayout();
    addExportMenu(chart_->chartView(), [this](ImageFormat format) {
        exportImage(chart_->chartView(), format, "convergence");
    });
    // From here on the idle loop calls this window after each generation; the destructor takes the
    // hook back.
    idle_.setAfterGeneration([this] { generationEnded(); });
}

MainWindow::~MainWindow() {
    // The idle loop is only referenced here, not owned, and its hook captures this window, so it
    // must not be called once the window is gone.
    idle_.setAfterGeneration({});
}

// In the single window Import chooses its file in Qt's file dialog; the
// classic windows keep the Select File dialog.
int MainWindow::runCommand(Command command) {
    if (command == Command::Import && views_.singleWindow()) {
        openWorld();
        return 0;
    }
    // A command may start or stop the world or open a modal dialog, during which the idle loop
    // stops its timer. The update() afterwards resumes the turns if the world is running.
    const int result = commands_.dispatchCommand(command);
    idle_.update();
    updateActions();
    return result;
}

// As Import with the file chosen: the World, Population and Parameter dialogs first.
// A file that is gone leaves the list before anything is asked or destroyed.
void MainWindow::importRecent(const QString& path) {
    if (!QFileInfo(path).isFile()) {
        services_.information("Cannot open '" + path.toStdString() + "': no world was imported");
        recent::removeWorld(path);
        menus_->fillRecent();
        return;
    }
    // A path longer than maxFileName is given relative to the current folder: from /home/runs,
    // /home/runs/data/a.tsp becomes data/a.tsp. The limit counts the characters of the QString.
    const QString name = path.size() <= static_cast<qsizetype>(Setup::maxFileName)
                             ? path
                             : QDir::current().relativeFilePath(path);
    commands_.importFile(QFile::encodeName(name).toStdString(), true);
    idle_.update();
    updateActions();
}

// Qt's file dialog, in the folder of the last import or else the program's data folder.
void MainWindow::openWorld() {
    const QString folder = recent::importFolder().isEmpty() ? dataFolder() : recent::importFolder();
    const QString path = QFileDialog::getOpenFileName(
        this, "Open World", folder,
        "World files (*.tsp *.vrp *.txt);;TSPLIB instances (*.tsp);;CVRPLIB instances "
        "(*.vrp);;Native worlds and 3L-CVRP instances (*.txt);;Plans to start the next genesis "
        "from (*.tour *.sol *.json);;All files (*)");
    if (!path.isEmpty()) {
        // The folder is remembered before the import, so the next dialog opens there even if this
        // file is not imported.
        recent::setImportFolder(QFileInfo(path).absolutePath());
        importRecent(path);
    }
    // This is needed after a cancelled dialog too, since a running world has been waiting while it
    // was open.
    idle_.update();
}

// The idle loop skips its turns while the modal dialog is open, so the checkpoint is written
// between two generations, never in the middle of one.
void MainWindow::saveRun() {
    const QString name = QFileDialog::getSaveFileName(
        this, "Save Run", QDir::current().filePath("run.ck"), "Runs (*.ck);;All files (*)");
    if (!name.isEmpty()) {
        commands_.saveRun(QFile::encodeName(name).toStdString());
    }
    idle_.update();
}

void MainWindow::openRun() {
    const QString name = QFileDialog::getOpenFileName(this, "Open Run", QDir::currentPath(),
                                                      "Runs (*.ck);;All files (*)");
    // A cancelled dialog gives an empty name and leaves the current run as it was. The actions are
    // updated as well as the loop, because an opened run can change which of them apply.
    if (!name.isEmpty()) {
        commands_.openRun(QFile::encodeName(name).toStdString());
    }
    idle_.update();
    updateActions();
}

void MainWindow::openSetup() {
    const QString path = QFileDialog::getOpenFileName(this, "Open Setup", QDir::currentPath(),
                                                      "Setup files (*.hvn);;All files (*)");
    if (!path.isEmpty()) {
        commands_.loadSetupFile(QFile::encodeName(path).toStdString());
    }
    idle_.update();
}

void MainWindow::openStartFiles(const QString& setupFile, const QString& worldFile) {
    // The setup is loaded first, so that the import already works with it. Either name may be
    // empty and is then skipped.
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

// The text arrives in the local 8-bit encoding. The tooltip repeats the label's full text, which
// the label itself may have to cut.
void MainWindow::reportFile(const std::string& text) {
    fileStatus_->setText(QString::fromLocal8Bit(text));
    fileStatus_->setToolTip(fileStatus_->text());
}

void MainWindow::worldImported(const std::string& path) {
    const QString file = QString::fromLocal8Bit(path);
    // Only the last suffix is dropped: a.b.tsp gives "a.b". The name replaces the "New world" that
    // rebuildViews() sets.
    worldName_ = QFileInfo(file).completeBaseName();
    updateTitle();
    recent::addWorld(file);
    menus_->fillRecent();
    // This has to come after rebuildViews(), which forgets the optimum of the world before.
    bestKnown_.imported(world_, file);
}

void MainWindow::askBestKnown() {
    bestKnown_.ask(*this, services_);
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

// Brings the run status, the guide and the menus in line with the world. Call it after anything
// that may have started, stopped, made or destroyed one.
void MainWindow::updateActions() {
    runStatus_->follow();
    guide_->follow();
    menus_->follow(world_);
}

// Runs between generations: the dialog is modal, so the idle loop waits.
void MainWindow::askWorkerThreads() {
    Workers& workers = idle_.workers();
    bool ok = false;
    const int threads = QInputDialog::getInt(this, "Threads",
                                             "Worker threads (0: one per core):", workers.threads(),
                                             0, maxWorkerThreads(), 1, &ok);
    // Cancelling leaves ok false and the number of threads unchanged; 0 is a valid answer, so the
    // number alone could not tell the two apart.
    if (ok) {
        workers.setThreads(threads);
    }
    idle_.update();
}

// Gives null for a handle no window has. placeWindow(), repaintWindow() and showViewWindow() use
// the result directly, so they must be given the handle of a window that still exists.
ViewWindow* MainWindow::viewWindow(WindowHandle handle) const {
    const auto found = std::find_if(windows_.begin(), windows_.end(),
                                    [handle](const auto& w) { return w->handle() == handle; });
    return found == windows_.end() ? nullptr : found->get();
}

void MainWindow::copyRouteTour(int truck, const Tour& tour) {
    views_.copyRouteTour(world_, truck, tour);
}

void MainWindow::copyTruckTour(int truck, const Tour& tour) {
    views_.copyTruckTour(world_, truck, tour);
}

// The figures are shown in up to three places: the status display, the operator statistics and the
// single window's docks.
void MainWindow::drawStatus() {
    status_->update();
    operatorStats_->refresh();
    single_->statusChanged();
}

// Besides the route view itself, the single window shows the plan in its own panes and must hear
// of the change too.
void MainWindow::repaintRouteView(int truck) {
    views_.repaintRouteView(truck, *this);
    single_->planChanged();
}

void MainWindow::repaintTruckView(int truck) {
    views_.repaintTruckView(truck, *this);
    single_->planChanged();
}

// The single window's fleet map is a pane of the main window.
WindowHandle MainWindow::createViewWindow(ViewKind kind) {
    // In the single layout only the fleet map becomes a pane; any other kind of view is created
    // without a parent holder.
    const bool pane = views_.singleWindow() && kind == ViewKind::Fleet;
    windows_.push_back(std::make_unique<ViewWindow>(kind, views_, world_, statistics_, services_,
                                                    drawing_,
                                                    pane ? &single_->mapHolder() : nullptr));
    // The pointer stays valid when windows_ grows, since the vector moves only the owning pointers
    // and not the windows.
    ViewWindow* window = windows_.back().get();
    if (pane) {
        single_->holdMap(*window);
    }
    const QString baseName = kind == ViewKind::Route   ? "route"
                             : kind == ViewKind::Truck ? "truck"
                                                       : "fleet";
    addExportMenu(*window, [this, window, baseName](ImageFormat format) {
        exportImage(*window, format, baseName);
    });
    return window->handle();
}

// Without the minimized start the views wait hidden for the arrangement after genesis.
void MainWindow::showViewWindow(WindowHandle handle) {
    // The map pane is shown at once whatever the Start Minimized item says.
    if (views_.singleWindow() && handle == views_.fleet.window.handle) {
        single_->showMap(*viewWindow(handle));
    } else if (menus_->startsMinimized()) {
        viewWindow(handle)->showMinimized();
    }
}

void MainWindow::destroyViewWindow(WindowHandle handle) {
    // windows_ owns the views, so removing the entry deletes the window. An unknown handle removes
    // nothing.
    std::erase_if(windows_, [handle](const auto& w) { return w->handle() == handle; });
}

void MainWindow::placeWindow(WindowHandle handle, const Rect& rect) {
    // A view that has just been made may not have a frame yet, so this window's frame is passed to
    // stand in for it.
    placeTopLevel(*viewWindow(handle), rect, frameOf(*this));
}

void MainWindow::repaintWindow(WindowHandle handle) {
    viewWindow(handle)->update();
}

// A new world starts a new chart with the generation genesis evaluated; an
// imported one learns its optimum afterwards.
void MainWindow::rebuildViews() {
    // The layout is settled first, because createViewWindow() asks for it when the views are
    // rebuilt.
    const bool single = followLayout();
    views_.rebuildViews(world_, statistics_, *this);
    bestKnown_.forgetOptimum();
    runStatus_->restart();
    guide_->restart();
    // The old world's points must go before the first one of the new world is recorded, or the
    // chart would join two runs.
    convergence_.clear();
    convergence_.record(world_);
    chart_->changed();
    status_->update();
    single_->statusChanged();
    worldName_ = world_.getPopulations() != 0 ? "New world" : "";
    updateTitle();
    // In the single layout the views are filled from the best plan. The separate views are still
    // hidden, and arrange() both places and shows them; with Start Minimized they are left as they
    // are.
    if (single) {
        copyBestPlan();
    } else if (!menus_->startsMinimized() && world_.getPopulations() != 0) {
        arrange();
    }
    updateActions();
}

void MainWindow::destroyViewWindows() {
    // The view set decides which windows go and calls destroyViewWindow() here for them. The
    // chart, the title and the docks are emptied afterwards, as they outlive the world.
    views_.destroyWindows(*this);
    convergence_.clear();
    chart_->changed();
    status_->update();
    worldName_.clear();
    updateTitle();
    single_->planChanged();
    updateActions();
}

bool MainWindow::followLayout() {
    // The single layout applies when the user chose it or when the world is too large for separate
    // views: five trucks need it even with the menu item unchecked. Without a population only the
    // user's choice counts.
    const bool single =
        menus_->singleWindow() || (world_.getPopulations() != 0 && ViewSet::needsFleetMap(world_));
    // When the layout stays the same nothing is touched, so the size and docks the user arranged
    // survive a new genesis.
    if (single == views_.singleWindow()) {
        return single;
    }
    if (!single) {
        // This has to come before setSingleWindow(), because saveSingleWindow() stores nothing
        // once the view set has left the single layout.
        saveSingleWindow();
    }
    views_.setSingleWindow(single);
    single_->setShown(single);
    if (single) {
        // Sized to the screen at first, then as the user left it.
        const QSettings settings;
        // Without a stored geometry this fails and the window takes the free screen area less a
        // twentieth on each side: 1920 by 1080 gives margins of 96 and 54 and a window of 1728 by
        // 972.
        if (!restoreGeometry(settings.value("single/geometry").toByteArray())) {
            const QRect area = screen()->availableGeometry();
            setGeometry(area.marginsRemoved(QMargins(area.width() / 20, area.height() / 20,
                                                     area.width() / 20, area.height() / 20)));
        }
        // The dock places are stored separately from the geometry, so each has its own fallback.
        if (!restoreState(settings.value("single/state").toByteArray())) {
            single_->fitDocks();
        }
    } else {
        resize(400, 200);
    }
    // The world's name is shown in the title only in the single layout, so the title changes with
    // the layout.
    updateTitle();
    return single;
}

void MainWindow::saveSingleWindow() const {
    // The size and docks belong to the single layout alone; saving in the other layout would
    // overwrite them with those of the small main window.
    if (views_.singleWindow()) {
        QSettings settings;
        settings.setValue("single/geometry", saveGeometry());
        settings.setValue("single/state", saveState());
    }
}

// The argument is not needed, as followLayout() reads the menu item itself and may keep the single
// layout for a large world even when the item was unchecked.
void MainWindow::useSingleWindow(bool) {
    if (world_.getPopulations() == 0) {
        followLayout();
        return;
    }
    const bool single = followLayout();
    // Only the view set is rebuilt, not everything that MainWindow::rebuildViews() resets, so the
    // chart, the running time and the world's name carry on through a change of layout.
    views_.rebuildViews(world_, statistics_, *this);
    copyBestPlan();
    if (!single) {
        arrange();
    }
    updateActions();
}

void MainWindow::copyBestPlan() {
    // Without a population bestPopulation has nothing to index, so the docks are only told that
    // the plan changed.
    if (world_.getPopulations() == 0) {
        single_->planChanged();
        return;
    }
    const Individual& best =
        world_.populations[static_cast<std::size_t>(world_.bestPopulation)]->individual(0);
    // The flags decide which tours are copied: a world that only routes fills the route views, and
    // one that only packs fills the truck views.
    for (int t = 0; t < world_.getTrucks(); ++t) {
        if (world_.testFlags(flag::ROUTING)) {
            copyRouteTour(t, best.tour(t));
        }
        if (world_.testFlags(flag::PACKING)) {
            copyTruckTour(t, best.tour(t));
        }
    }
    // Repainting waits until every tour is copied, so that no view or pane is drawn from a mixture
    // of two plans.
    for (int t = 0; t < world_.getTrucks(); ++t) {
        repaintRouteView(t);
        repaintTruckView(t);
    }
    // A negative selection means that no truck has been picked yet, and the first one is taken
    // instead.
    pickTruck(std::max(views_.fleet.selected, 0));
}

void MainWindow::pickTruck(int truck) {
    // Valid trucks run from 0 to one below the count: with three trucks 0, 1 and 2 are accepted
    // and 3 is ignored.
    if (world_.getPopulations() == 0 || truck < 0 || truck >= world_.getTrucks()) {
        return;
    }
    views_.pick(truck);
    const Individual& best =
        world_.populations[static_cast<std::size_t>(world_.bestPopulation)]->individual(0);
    // The picked view keeps its own copy of the tour. Its playback starts over, because the old
    // position belonged to the previous tour.
    views_.picked.copyTour(best.tour(truck));
    views_.picked.playback.position = 0;
    views_.fleet.window.repaint(*this);
    single_->followPick(truck);
}

void MainWindow::updateTitle() {
    // A world named depot3 gives "depot3 — Halvane" in the single layout and plain "Halvane"
    // otherwise.
    setWindowTitle(views_.singleWindow() && !worldName_.isEmpty()
                       ? worldName_ + QString::fromUtf8(" \u2014 Halvane")
                       : QString("Halvane"));
}

void MainWindow::generationEnded() {
    guide_->afterGeneration(runStatus_->runningSeconds());
    // The running seconds are recorded with the generation so that the chart can use either as its
    // x axis.
    convergence_.record(world_, runStatus_->runningSeconds());
    // Calling this after every generation is cheap, since the chart merges the changes into at
    // most one redraw per interval.
    chart_->changed();
    // A world can stop at the end of a generation without any command having run, and Start and
    // Stop must then swap. While it goes on, the actions stay as they are, so the update is
    // spared.
    if (world_.running == 0) {
        updateActions();
    }
}

void MainWindow::showConvergence() {
    // In the single layout the chart is in a dock, so the dock is brought up instead of a window.
    if (views_.singleWindow()) {
        single_->showChart();
        return;
    }
    chart_->show();
    chart_->raise();
}

void MainWindow::showOperatorStatistics() {
    if (views_.singleWindow()) {
        single_->showFigures();
        return;
    }
    operatorStats_->open();
}

// The widget is both the parent of the dialog and the source of the picture. A cancelled dialog
// writes nothing, and after a failed write the export folder stays as it was, so the next proposal
// comes from the last folder that worked.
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

// The single window puts its docks back in their first places.
void MainWindow::arrange() {
    showNormal();
    if (views_.singleWindow()) {
        single_->resetLayout();
        raise();
        activateWindow();
        return;
    }
    // The view set lays out a screen that starts at (0, 0); moveBy() then shifts the result to
    // where this screen lies on the desktop.
    const QRect screenArea = screen()->geometry();
    Layout layout = views_.layout(world_, screenArea.width(), screenArea.height());
    moveBy(layout, screenArea.topLeft());
    // Placing calls placeWindow() for the views, which also shows them. The main window comes
    // last, with its own frame.
    views_.place(layout, *this);
    placeTopLevel(*this, layout.main, frameOf(*this));
    // The keys and the menu's mnemonics go to the main window, not to the last view shown.
    raise();
    activateWindow();
}

void MainWindow::updateCheckMarks() {
    menus_->updateCheckMarks(setup_);
}

// The text goes in as the proposed answer and is replaced, without surrounding blanks, only on OK.
// An empty answer is valid and means the clock, so the return value is what tells a cancel.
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
    views_.showRouteFile(measured, world_);
    // Every route view slot is repainted, however many routes the file has.
    for (int t = 0; t < ViewSet::count; ++t) {
        repaintRouteView(t);
    }
}

void MainWindow::runAbout() {
    AboutDialog(this).exec();
}

void MainWindow::inspect(const Individual& best) {
    // exec() returns only when the dialog is closed, so the temporary dialog and the references it
    // holds last as long as they are needed.
    InspectionDialog(best, views_, *this, this).exec();
}

bool MainWindow::confirmClose() {
    const bool confirmed = commands_.confirmClose();
    // The question may have held up a running world, which goes on if the user decides to stay.
    idle_.update();
    updateActions();
    return confirmed;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (confirmClose()) {
        // The layout is saved once closing is certain and while the window still has its final
        // size and docks. An ignored event leaves the window open and the stored layout as it was.
        saveSingleWindow();
        event->accept();
    } else {
        event->ignore();
    }
}

} // namespace halvane
