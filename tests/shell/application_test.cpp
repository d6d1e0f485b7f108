/*
 * Runs a real Application in a temporary working directory and checks that closing its window,
 * with no world made, ends the event loop with status 0.
 */
#include "shell/application.h"
#include "shell/main_window.h"

#include "support/temp_dir.h"
#include "support/working_directory.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

namespace halvane {
namespace {

TEST(Application, ClosingAnEmptyWorkbenchEndsTheEventLoopWithZero) {
    test::TempDir dir;
    test::WorkingDirectory here(dir.root());
    Application app;
    app.mainWindow().show();
    // The timer fires only once exec is running, so the close happens inside the loop it has to
    // end.
    QTimer::singleShot(0, &app.mainWindow(), [&app] { app.mainWindow().close(); });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(app.mainWindow().isVisible());
}

} // namespace
} // namespace halvane
