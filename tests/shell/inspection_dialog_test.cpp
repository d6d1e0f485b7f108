/*
 * Tests the dialog that takes packs off a truck's load, first built directly on a plan and the
 * window's views, then opened through the View command. Button presses change the load held in the
 * views, while the plan in the population gives the full count to compare with. The fixture makes
 * a one-truck world with packing before each test.
 */
#include "workbench_fixture.h"

#include "modal_answerer.h"
#include "shell/commands.h"
#include "shell/inspection_dialog.h"
#include "shell/status_area.h"

#include <QFontMetrics>
#include <QPushButton>

namespace halvane {
namespace {

class InspectionDialogTest : public test::WorkbenchTest {
protected:
    void SetUp() override { makeWorld(flag::PACKING, 1); }

    const Individual& best() { return world().populations[0]->individual(0); }
    // Buttons carry their control number as object name, so 83 is looked up as "83"; the result is
    // null if no child has it.
    QPushButton* button(QDialog& dialog, int id) {
        return dialog.findChild<QPushButton*>(QString::number(id));
    }
};

TEST_F(InspectionDialogTest, ButtonsTakePacksAwayAndTheCaptionCountsThem) {
    InspectionDialog dialog(best(), window().views(), window(), &window());
    EXPECT_EQ(dialog.windowTitle(), "Take away 0 Packs.");
    EXPECT_EQ(button(dialog, 82)->text(), "More");
    EXPECT_EQ(button(dialog, 83)->text(), "Less");
    EXPECT_EQ(button(dialog, 2)->text(), "Schalter");
    const int16_t full = best().tours[0].loadedCount;
    // Three packs come off below, so four or more keep the truck from running empty.
    ASSERT_GE(full, 4);
    for (int press = 0; press < 3; ++press) {
        button(dialog, 83)->click();
    }
    EXPECT_EQ(dialog.windowTitle(), "Take away 3 Packs.");
    EXPECT_EQ(window().views().trucks[0].loadedCount, full - 3);
    button(dialog, 82)->click();
    EXPECT_EQ(dialog.windowTitle(), "Take away 2 Packs.");
    EXPECT_EQ(window().views().trucks[0].loadedCount, full - 2);
    button(dialog, 2)->click();
    EXPECT_EQ(dialog.result(), 0);
}

TEST_F(InspectionDialogTest, SitsInTheMainWindowsClientAreaBelowTheMenuBar) {
    window().show();
    InspectionDialog dialog(best(), window().views(), window(), &window());
    const QFontMetrics metrics = dialog.fontMetrics();
    const int across = metrics.averageCharWidth();
    const int down = metrics.height();
    const QPoint client = window().statusArea().mapToGlobal(QPoint(0, 0));
    // Shows that the menu bar takes up height, so the position check below can tell the client
    // area from the window's top.
    ASSERT_GT(client.y(), window().mapToGlobal(QPoint(0, 0)).y());
    // 148 x 37 dialog units at (18, 18): a quarter character across, an eighth down.
    EXPECT_EQ(dialog.pos(), client + QPoint(18 * across / 4, 18 * down / 8));
    EXPECT_EQ(dialog.size(), QSize(148 * across / 4, 37 * down / 8));
}

TEST_F(InspectionDialogTest, ViewCommandRunsItModallyOnTheBestPlan) {
    const int32_t fitness = best().fitness;
    const int16_t full = best().tours[0].loadedCount;
    // Must exist before the command runs: the modal dialog blocks runCommand until the answer has
    // closed it.
    test::ModalAnswerer answerer([this](QWidget& modal) {
        auto& dialog = dynamic_cast<QDialog&>(modal);
        button(dialog, 83)->click();
        button(dialog, 2)->click();
    });
    EXPECT_EQ(window().runCommand(Command::View), 0);
    EXPECT_EQ(answerer.titles, (std::vector<std::string>{"Take away 0 Packs."}));
    // The view keeps the trimmed load; the population keeps its plan.
    EXPECT_EQ(window().views().trucks[0].loadedCount, full - 1);
    EXPECT_EQ(best().fitness, fitness);
    EXPECT_EQ(best().tours[0].loadedCount, full);
}

} // namespace
} // namespace halvane
