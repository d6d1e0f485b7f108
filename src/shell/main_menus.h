#pragma once

#include "shell/commands.h"

#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QMainWindow;
class QMenu;

namespace halvane {

class Setup;
class ViewMenu;
class ViewSet;
class WindowSystem;
class World;

// What the items do that are no command: the main window's own dialogs and exports.
struct MenuHandlers {
    std::function<void(Command)> runCommand;
    std::function<void()> askWorkerThreads;
    std::function<void()> showHelp;
    std::function<void()> exportLoadingPlan;
    std::function<void()> askBestKnown;
    std::function<void(const QString&)> importRecent;
    // World / Open World ...: Import with a file chosen in Qt's file dialog.
    std::function<void()> openWorld;
    // World / Open Setup ... and World / Presets: Load Setup from any file.
    std::function<void()> openSetup;
    // World / Save Run ... and Open Run ...: a run's checkpoint.
    std::function<void()> saveRun;
    std::function<void()> openRun;
    std::function<void(const QString&)> loadSetup;
    std::function<void(bool)> useSingleWindow;
};

// The main window's menu bar, its keys and its tool bar. Each action is named
// after its command's number, or after what it does ("plan", "recent").
class MainMenus : public QObject {
public:
    MainMenus(QMainWindow& window, ViewSet& views, WindowSystem& windows, MenuHandlers handlers);

    // Data / Seed's check mark follows RNDSEED.
    void updateCheckMarks(const Setup& setup);
    // Window / "Start &Minimized": a genesis leaves the new views minimized
    // instead of arranging them.
    bool startsMinimized() const;
    // Window / "Single &Window": the layout for fleets, remembered between sessions.
    bool singleWindow() const;
    // Enables the commands that can act on the world as it is now.
    void follow(const World& world);
    // World / Recent: the worlds imported last, and the item that clears them.
    void fillRecent();
    // Items the Tools menu shows after Best Known Value.
    void addToolItems(const QList<QAction*>& items);

private:
    void addMenuBar();
    void addShortcuts();
    // World / Quit, Window / Start Minimized, Help / Keys and Figures and the Tools menu.
    void addExtras();
    // World / Recent, Data / Export Loading Plan and Tools / Best Known Value.
    void addFileItems();
    // World / Open World ..., Open Setup ... and Presets.
    void addOpenItems();
    // The View menu, after Data.
    void addViewMenu(ViewSet& views, WindowSystem& windows);
    void addToolBar();

    QMainWindow& window_;
    MenuHandlers handlers_;
    QAction* seed_ = nullptr;
    QAction* minimized_ = nullptr;
    QAction* single_ = nullptr;
    ViewMenu* viewMenu_ = nullptr;
    QMenu* recent_ = nullptr;
    QMenu* tools_ = nullptr;
};

} // namespace halvane
