#pragma once

#include "engine/statistics.h"
#include "reports/convergence.h"
#include "shell/best_known.h"
#include "shell/commands.h"
#include "shell/image_export.h"
#include "shell/qt_canvas.h"
#include "shell/qt_dialogs.h"
#include "views/view_set.h"

#include <QMainWindow>

#include <QDir>

#include <memory>
#include <vector>

class QLabel;

namespace halvane {

class ConvergenceWindow;
class OperatorStatsWindow;
class IdleLoop;
class MainMenus;
class QtServices;
class RunGuide;
class RunStatus;
class SingleWindow;
class StatusArea;
class ViewWindow;

// The workbench's main window "Halvane": the status display, and the owner
// of the menus, of the route and truck view windows and of every dialog.
class MainWindow : public QMainWindow, public Display, public WindowSystem, public Workbench {
public:
    MainWindow(Setup& setup, World& world, Statistics& statistics, Random& random,
               QtServices& services, IdleLoop& idle);
    ~MainWindow() override;

    // One command from the menu or the keyboard; afterwards the idle loop
    // follows the world's running state.
    int runCommand(Command command);

    ViewSet& views() { return views_; }
    // The window behind a view's handle; none for 0 or a destroyed window.
    ViewWindow* viewWindow(WindowHandle handle) const;
    StatusArea& statusArea() const { return *status_; }
    RunStatus& runStatus() const { return *runStatus_; }
    RunGuide& runGuide() const { return *guide_; }
    const ConvergenceLog& convergence() const { return convergence_; }
    ConvergenceWindow& convergenceWindow() const { return *chart_; }
    OperatorStatsWindow& operatorStatsWindow() const { return *operatorStats_; }
    SingleWindow& singleWindow() const { return *single_; }
    // Window / Single Window: the layout for fleets, or the classic windows
    // where the world lets them show it.
    void useSingleWindow(bool on);
    // The single window's truck (from 0): bold on the map, in the truck view, selected in the
    // table.
    void pickTruck(int truck);

    void copyRouteTour(int truck, const Tour& tour) override;
    void copyTruckTour(int truck, const Tour& tour) override;
    void drawStatus() override;
    void repaintRouteView(int truck) override;
    void repaintTruckView(int truck) override;

    WindowHandle createViewWindow(ViewKind kind) override;
    void showViewWindow(WindowHandle handle) override;
    void destroyViewWindow(WindowHandle handle) override;
    void placeWindow(WindowHandle handle, const Rect& rect) override;
    void repaintWindow(WindowHandle handle) override;

    void rebuildViews() override;
    void destroyViewWindows() override;
    void arrange() override;
    void updateCheckMarks() override;
    void runAbout() override;
    void inspect(const Individual& best) override;
    void showConvergence() override;
    void showOperatorStatistics() override;
    bool askSeedNumber(std::string& text) override;
    void showRouteFile(const MeasuredRoute& measured) override;
    void reportFile(const std::string& text) override;
    void worldImported(const std::string& path) override;

    // The files named on the command line: the setup file is loaded first,
    // then the world file imported with that Setup and no dialogs; either may
    // be empty.
    void openStartFiles(const QString& setupFile, const QString& worldFile);
    // The status bar's line about the last file read or written.
    QString fileStatus() const;

    // Asks whether the workbench may close; the end of the session asks too.
    bool confirmClose();
    // Enables the commands that can act on the world as it is now.
    void updateActions();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void importRecent(const QString& path);
    void openWorld();
    void openSetup();
    void showHelp();
    void askWorkerThreads();
    void askBestKnown();
    void exportLoadingPlan();
    void saveRun();
    void openRun();
    // The idle loop ran a generation: the chart gets its point.
    void generationEnded();
    // Asks where to export what the window shows and writes it there.
    void exportImage(QWidget& window, ImageFormat format, const QString& baseName);
    // Switches to the layout the world and the menu ask for; true when it is the single window.
    bool followLayout();
    // The best plan's tours to the views, as a new best plan reaches them.
    void copyBestPlan();
    // The single window's title names the open world.
    void updateTitle();
    void saveSingleWindow() const;

    Setup& setup_;
    World& world_;
    Statistics& statistics_;
    QtServices& services_;
    IdleLoop& idle_;
    DrawingObjects drawing_;
    ViewSet views_;
    QtDialogs dialogs_;
    CommandTable commands_;
    StatusArea* status_;
    QLabel* fileStatus_;
    // The folder of the last export, where the next one is offered.
    QDir exportFolder_;
    ConvergenceLog convergence_;
    ConvergenceWindow* chart_;
    OperatorStatsWindow* operatorStats_;
    RunStatus* runStatus_;
    RunGuide* guide_;
    BestKnown bestKnown_;
    MainMenus* menus_ = nullptr;
    SingleWindow* single_ = nullptr;
    // The open world's name: its file's, "New world" for a random one, empty for none.
    QString worldName_;
    std::vector<std::unique_ptr<ViewWindow>> windows_;
};

} // namespace halvane
