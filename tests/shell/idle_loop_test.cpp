/*
 * Checks when the idle loop breeds generations: after Start, up to a Stop or the stop rule, and
 * not behind an open modal dialog. The tests turn the event loop themselves with spin() or
 * runUntilStopped() and compare generation() before and after to see whether anything ran. Others
 * cover the number of worker threads and the questions asked by New and by closing the window.
 */
#include "workbench_fixture.h"

#include "engine/workers.h"
#include "modal_answerer.h"
#include "shell/commands.h"

#include <QAction>
#include <QKeySequence>
#include <QSpinBox>

#include <algorithm>
#include <thread>

namespace halvane {
namespace {

using IdleLoopTest = test::WorkbenchTest;

TEST_F(IdleLoopTest, NothingRunsWhileStopped) {
    makeWorld(flag::ROUTING, 1);
    EXPECT_FALSE(app.idleLoop().active());
    // A new world stands at generation 1, so 20 turns that leave it there have bred nothing.
    spin(20);
    EXPECT_EQ(generation(), 1);
    window().runCommand(Command::Start);
    EXPECT_TRUE(app.idleLoop().active());
    window().runCommand(Command::Stop);
    EXPECT_FALSE(app.idleLoop().active());
}

TEST_F(IdleLoopTest, OneGenerationPerIdleTurnUntilTheStopRule) {
    // The rule ends the run by itself: no Stop is sent, yet the loop must be inactive at
    // generation 5.
    setup().setStopAtGeneration(5);
    makeWorld(flag::ROUTING, 1);
    window().runCommand(Command::Start);
    runUntilStopped(1000);
    EXPECT_EQ(world().running, 0);
    EXPECT_EQ(generation(), 5);
    EXPECT_FALSE(app.idleLoop().active());
}

TEST_F(IdleLoopTest, TheThreadsKeyChangesTheWorkersBetweenGenerations) {
    // hardware_concurrency() may return 0 when the number of cores is unknown, hence the lower
    // bound of 1.
    EXPECT_EQ(app.idleLoop().workers().threads(),
              static_cast<int>(std::max(1u, std::thread::hardware_concurrency())))
        << "one per core by default";
    QAction* action = window().findChild<QAction*>("threads");
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->shortcut(), QKeySequence("Ctrl+Shift+T"));
    int maximum = 0;
    // The maximum is copied out here because the spin box is within reach only while the dialog is
    // open.
    test::ModalAnswerer answerer([&maximum](QWidget& modal) {
        auto* box = modal.findChild<QSpinBox*>();
        maximum = box->maximum();
        box->setValue(2);
        test::acceptModal(modal);
    });
    action->trigger();
    EXPECT_EQ(answerer.titles, (std::vector<std::string>{"Threads"}));
    EXPECT_EQ(app.idleLoop().workers().threads(), 2);
    EXPECT_EQ(maximum, maxWorkerThreads()) << "the batch runner's cap";
}

TEST_F(IdleLoopTest, StartWithoutAWorldKeepsTheLoopIdle) {
    window().runCommand(Command::Start);
    EXPECT_FALSE(app.idleLoop().active());
}

TEST_F(IdleLoopTest, NoGenerationRunsWhileAModalDialogIsOpen) {
    makeWorld(flag::ROUTING, 1);
    window().runCommand(Command::Start);
    spin(5);
    const int32_t before = generation();
    int32_t opened = 0;
    int32_t beforeClosing = 0;
    {
        // Reads the generation on opening and again after 50 turns. Both must equal the count from
        // before the command, and the check that this was above 1 proves the loop had been
        // running.
        test::ModalAnswerer answerer([&](QWidget& modal) {
            opened = generation();
            spin(50); // the dialog's own event loop turns, the idle loop must not
            beforeClosing = generation();
            test::acceptModal(modal);
        });
        window().runCommand(Command::About);
        EXPECT_EQ(answerer.titles, (std::vector<std::string>{"Halvane"}));
    }
    EXPECT_GT(before, 1);
    EXPECT_EQ(opened, before);
    EXPECT_EQ(beforeClosing, before);
    EXPECT_TRUE(app.idleLoop().active());
    spin(5);
    EXPECT_GT(generation(), beforeClosing);
}

TEST_F(IdleLoopTest, NewThroughTheDialogsRebuildsTheViews) {
    setup().setFlagWord(flag::ROUTING | flag::PACKING);
    test::ModalAnswerer answerer(test::acceptModal);
    window().runCommand(Command::New);
    // No "Warning" comes first, because there is no population yet to be replaced.
    EXPECT_EQ(answerer.titles, (std::vector<std::string>{"World", "Population", "Parameter"}));
    EXPECT_TRUE(window().views().routes[0].window.exists());
    EXPECT_TRUE(window().views().trucks[0].window.exists());
    EXPECT_FALSE(window().views().routes[1].window.exists());
}

TEST_F(IdleLoopTest, ClosingAsksAboutThePopulationAndCancelKeepsEverything) {
    makeWorld(flag::ROUTING, 1);
    window().show();
    {
        test::ModalAnswerer answerer(test::rejectModal);
        // close() returns false when the window refuses its close event, which is what Cancel must
        // lead to.
        EXPECT_FALSE(window().close());
        EXPECT_EQ(answerer.titles, (std::vector<std::string>{"Warning"}));
    }
    EXPECT_TRUE(window().isVisible());
    EXPECT_EQ(world().getPopulations(), 1);
    EXPECT_TRUE(window().views().routes[0].window.exists());
    {
        test::ModalAnswerer answerer(test::acceptModal);
        EXPECT_TRUE(window().close());
    }
    EXPECT_EQ(world().getPopulations(), 0);
    EXPECT_FALSE(window().views().routes[0].window.exists());
}

} // namespace
} // namespace halvane
