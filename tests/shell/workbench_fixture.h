#pragma once

#include "engine/population.h"
#include "shell/application.h"
#include "shell/main_window.h"
#include "shell/view_window.h"
#include "support/temp_dir.h"
#include "support/working_directory.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSettings>

namespace halvane::test {

// The whole workbench in a directory of its own.
class WorkbenchTest : public testing::Test {
protected:
    MainWindow& window() { return app.mainWindow(); }
    World& world() { return app.world(); }
    halvane::Setup& setup() { return app.setup(); }

    // Genesis with the Setup as it is (no dialogs), then the views.
    void makeWorld(uint32_t flags, int16_t trucks);
    int32_t generation() { return world().populations[0]->generation; }
    // The windows of truck t's views.
    ViewWindow& routeWindow(int t) {
        return *window().viewWindow(window().views().routes[t].window.handle);
    }
    ViewWindow& truckWindow(int t) {
        return *window().viewWindow(window().views().trucks[t].window.handle);
    }
    // Lets the idle loop run until the world stops, at most the given number of turns.
    void runUntilStopped(int turns);
    // Processes the pending events a number of times.
    static void spin(int times) {
        for (int i = 0; i < times; ++i) {
            QCoreApplication::processEvents();
        }
    }

    // Every test starts without an import folder or recent worlds.
    struct ClearedSettings {
        ClearedSettings() { QSettings().clear(); }
    };

    TempDir dir;
    WorkingDirectory here{dir.root()};
    ClearedSettings settings;
    Application app;
};

} // namespace halvane::test
