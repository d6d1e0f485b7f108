#pragma once

#include "base/random.h"
#include "engine/statistics.h"
#include "params/setup.h"
#include "shell/idle_loop.h"
#include "shell/qt_services.h"
#include "world/world.h"

#include <memory>

namespace halvane {

class MainWindow;

// The one instance of everything the workbench runs on: the services, the
// Setup, the World, the random generators, the statistics, the idle loop and
// the main window.
class Application {
public:
    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    MainWindow& mainWindow() { return *window_; }
    Setup& setup() { return setup_; }
    World& world() { return world_; }
    Statistics& statistics() { return statistics_; }
    Random& random() { return random_; }
    IdleLoop& idleLoop() { return idle_; }

private:
    QtServices services_;
    Setup setup_;
    World world_;
    Random random_;
    NullDisplay noDisplay_;
    Statistics statistics_;
    IdleLoop idle_;
    std::unique_ptr<MainWindow> window_;
};

} // namespace halvane
