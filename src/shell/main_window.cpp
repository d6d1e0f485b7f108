#include "shell/main_window.h"

#include "engine/workers.h"
#include "shell/about_dialog.h"
#include "shell/convergence_window.h"
#include "shell/idle_loop.h"
#include "shell/inspection_dialog.h"
#include "shell/menu.h"
#include "shell/pictures.h"
#include "shell/qt_services.h"
#include "shell/shortcuts.h"
#include "shell/status_area.h"
#include "shell/view_window.h"
#include "views/arrange.h"
#include "world/world.h"

#include <QChartView>
#include <QCloseEvent>
#include <QFileDialog>
#include <QIcon>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>

#include <algorithm>

namespace halvane {

namespace {

// Shows the window normally with its frame on the rectangle, in screen pixels.
void placeTopLevel(QWidget& window, const Rect& rect) {
    window.showNormal();
    const QSize frame = window.frameGeometry().size() - window.geometry().size();
    window.resize(rect.width - frame.width(), rect.height - frame.height());
    window.move(rect.x, rect.y);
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

} // namespace

MainWindow::MainWindow(Setup& setup, World& world, Statistics& statistics, Random& random,
                       QtServices& services, IdleLoop& idle)
    : setup_(setup), world_(world), statistics_(statistics), services_(services), idle_(idle),
      dialogs_(*this), commands_(setup, world, statistics, random, dialogs_, *this),
      status_(new StatusArea(world, statistics, drawing_, this)),
      chart_(new ConvergenceWindow(convergence_, this)) {
    setWindowTitle("Halvane");
    setWindowIcon(QIcon(QPixmap(picture::mainIcon.file)));
    setCentralWidget(status_);
    buildMenu();
    addShortcuts();
    updateCheckMarks();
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

int MainWindow::runCommand(int number) {
    const int result = commands_.dispatchCommand(number);
    idle_.update();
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
            action->setObjectName(QString::number(item.command));
            const int number = item.command;
            connect(action, &QAction::triggered, this, [this, number] { runCommand(number); });
            if (number == command::Seed) {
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
        action->setObjectName(QString::number(shortcut.command));
        action->setShortcut(QKeySequence(shortcut.keys));
        const int number = shortcut.command;
        connect(action, &QAction::triggered, this, [this, number] { runCommand(number); });
        addAction(action);
    }
    auto* threads = new QAction(threadsMeaning, this);
    threads->setObjectName("threads");
    threads->setShortcut(QKeySequence(threadsKeys));
    connect(threads, &QAction::triggered, this, &MainWindow::askWorkerThreads);
    addAction(threads);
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

void MainWindow::showViewWindow(WindowHandle handle) {
    viewWindow(handle)->showMinimized();
}

void MainWindow::destroyViewWindow(WindowHandle handle) {
    std::erase_if(windows_, [handle](const auto& w) { return w->handle() == handle; });
}

void MainWindow::placeWindow(WindowHandle handle, const Rect& rect) {
    placeTopLevel(*viewWindow(handle), rect);
}

void MainWindow::repaintWindow(WindowHandle handle) {
    viewWindow(handle)->update();
}

// A new world starts a new chart with the generation genesis evaluated.
void MainWindow::rebuildViews() {
    views_.rebuildViews(world_, statistics_, *this);
    convergence_.clear();
    convergence_.record(world_);
    chart_->changed();
}

void MainWindow::destroyViewWindows() {
    views_.destroyWindows(*this);
    convergence_.clear();
    chart_->changed();
}

void MainWindow::generationEnded() {
    convergence_.record(world_);
    chart_->changed();
}

void MainWindow::showConvergence() {
    chart_->show();
    chart_->raise();
}

void MainWindow::exportImage(QWidget& window, ImageFormat format, const QString& baseName) {
    const bool png = format == ImageFormat::Png;
    const QString name = QFileDialog::getSaveFileName(
        &window, png ? "Export PNG" : "Export SVG", baseName + (png ? ".png" : ".svg"),
        png ? "PNG pictures (*.png)" : "SVG drawings (*.svg)");
    if (!name.isEmpty() && !writeImage(window, name, format)) {
        services_.information("Cannot write " + name.toStdString());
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
    placeTopLevel(*this, layout.main);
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

void MainWindow::runAbout() {
    AboutDialog(this).exec();
}

void MainWindow::inspect(const Individual& best) {
    InspectionDialog(best, views_, *this, this).exec();
}

bool MainWindow::confirmClose() {
    const bool confirmed = commands_.confirmClose();
    idle_.update();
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
