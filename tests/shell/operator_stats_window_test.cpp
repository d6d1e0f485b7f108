#include "workbench_fixture.h"

#include "engine/statistics.h"
#include "reports/operator_stats_csv.h"
#include "shell/commands.h"
#include "shell/operator_stats_model.h"
#include "shell/operator_stats_window.h"

#include <QSignalSpy>
#include <QTableView>

namespace halvane {
namespace {

// A routing world that stops after six generations.
class OperatorStatsWindowTest : public test::WorkbenchTest {
protected:
    void SetUp() override {
        setup().setStopAtGeneration(6);
        makeWorld(setup().getFlags(), 1);
    }

    OperatorStatsWindow& stats() { return window().operatorStatsWindow(); }
    OperatorStatsModel& model() { return stats().model(); }
    const OperatorStats& counts() { return app.statistics().operators; }

    void run() {
        window().runCommand(Command::Start);
        runUntilStopped(1000);
        ASSERT_EQ(generation(), 6);
    }

    QString cell(int row, int column) {
        return model().data(model().index(row, column)).toString();
    }
};

// Nothing is collected until the window is first opened.
TEST_F(OperatorStatsWindowTest, NothingIsCollectedUntilTheWindowOpens) {
    run();
    EXPECT_FALSE(counts().collecting);
    for (const UseRow& row : counts().rows()) {
        EXPECT_EQ(row.counts, UseCounts{}) << row.name;
    }
}

// The table shows the lines of the batch file, and follows the counts each
// time the status display is redrawn.
TEST_F(OperatorStatsWindowTest, TheTableShowsTheCountsAsTheStatusRefreshes) {
    window().runCommand(Command::OperatorStatistics);
    ASSERT_TRUE(stats().isVisible());
    EXPECT_TRUE(counts().collecting);
    EXPECT_EQ(stats().table().model(), &model());
    const std::vector<UseRow> before = counts().rows();
    ASSERT_EQ(model().rowCount(), static_cast<int>(before.size()));
    ASSERT_EQ(model().columnCount(), 6);
    EXPECT_EQ(model().headerData(3, Qt::Horizontal).toString(), "Child improvements");
    EXPECT_EQ(cell(0, 2), "0");

    run();
    const std::vector<UseRow> after = counts().rows();
    long long made = 0;
    for (std::size_t k = 0; k < after.size(); ++k) {
        SCOPED_TRACE(std::string(after[k].name));
        const int row = static_cast<int>(k);
        EXPECT_EQ(cell(row, 0).toStdString(), after[k].name);
        EXPECT_EQ(cell(row, 1).toStdString(), after[k].kind);
        EXPECT_EQ(cell(row, 2).toLongLong(), after[k].counts.applications);
        EXPECT_EQ(cell(row, 3).toLongLong(), after[k].counts.childImprovements);
        EXPECT_EQ(cell(row, 4).toLongLong(), after[k].counts.bestImprovements);
        EXPECT_EQ(cell(row, 5).toStdString(), millisecondsText(after[k]));
        made += after[k].counts.applications;
    }
    EXPECT_GT(made, 0) << "the run was counted";
}

// The EAX line, listed only once EAX has made a child, joins the table with a
// reset of the model, so that a view shows one more row.
TEST_F(OperatorStatsWindowTest, TheEaxLineJoinsTheTableWithItsFirstChild) {
    world().setEAX(5); // the rate the generations read
    window().runCommand(Command::OperatorStatistics);
    const int before = model().rowCount();
    QSignalSpy resets(&model(), &QAbstractItemModel::modelReset);
    run();
    ASSERT_EQ(model().rowCount(), before + 1);
    EXPECT_EQ(resets.count(), 1);
    int eax = -1;
    for (int row = 0; row < model().rowCount(); ++row) {
        eax = cell(row, 0) == "EAX" ? row : eax;
    }
    ASSERT_GE(eax, 0);
    EXPECT_EQ(cell(eax, 2).toInt(), 5 * 5) << "five children in each generation after genesis's";
}

} // namespace
} // namespace halvane
