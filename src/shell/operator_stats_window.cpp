/*
 * Shows the operator statistics in a top-level window, with a table view on a model that copies
 * the rows. open() turns collecting on and takes fresh counts before showing; refresh() then keeps
 * a visible window current.
 */
#include "shell/operator_stats_window.h"

#include "engine/operator_stats.h"
#include "shell/operator_stats_model.h"

#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

namespace halvane {

OperatorStatsWindow::OperatorStatsWindow(OperatorStats& stats, QWidget* owner)
    : QWidget(owner, Qt::Window), stats_(stats), model_(new OperatorStatsModel(stats, this)),
      table_(new QTableView(this)) {
    setWindowTitle("Operator Statistics");
    table_->setModel(model_);
    table_->verticalHeader()->hide();
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    // Widths are fitted once here, to the headers and the rows present at construction.
    table_->resizeColumnsToContents();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(table_);
    resize(640, 480);
}

void OperatorStatsWindow::open() {
    stats_.collecting = true;
    model_->refresh();
    show();
    raise();
}

void OperatorStatsWindow::refresh() {
    // A hidden window skips the copying; open() catches up.
    if (isVisible()) {
        model_->refresh();
    }
}

} // namespace halvane
