#pragma once

#include <QWidget>

class QTableView;

namespace halvane {

class OperatorStats;
class OperatorStatsModel;

// The window "Operator Statistics": a table of what each operator and
// improvement move did since genesis. Opening it starts the collecting.
class OperatorStatsWindow : public QWidget {
public:
    OperatorStatsWindow(OperatorStats& stats, QWidget* owner);

    // Shows the window and collects from now on.
    void open();
    // While shown, takes the counts as they are now.
    void refresh();

    OperatorStatsModel& model() const { return *model_; }
    QTableView& table() const { return *table_; }

private:
    OperatorStats& stats_;
    OperatorStatsModel* model_;
    QTableView* table_;
};

} // namespace halvane
