#pragma once

#include "engine/operator_stats.h"

#include <QAbstractTableModel>

#include <vector>

namespace halvane {

// The lines of the operator statistics as a table: name, kind, applications,
// child and best improvements, milliseconds; the lines as of the last refresh.
class OperatorStatsModel : public QAbstractTableModel {
public:
    static constexpr int columns = 6;

    explicit OperatorStatsModel(const OperatorStats& stats, QObject* parent = nullptr);

    // Takes the counts as they are now.
    void refresh();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    const OperatorStats& stats_;
    std::vector<UseRow> rows_;
};

} // namespace halvane
