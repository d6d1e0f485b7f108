/*
 * Presents the operator statistics to Qt views from a private copy of the rows, taken at
 * construction and again by refresh(). Views read only that copy, so counts that change in between
 * stay unseen until the next refresh(). The statistics are held by reference and must outlive the
 * model.
 */
#include "shell/operator_stats_model.h"

#include "reports/operator_stats_csv.h"

#include <array>

namespace halvane {

namespace {

// The array's size is tied to columns: a surplus header fails to compile, but a missing one would
// be a null pointer.
constexpr std::array<const char*, OperatorStatsModel::columns> headers{
    "Name", "Kind", "Applications", "Child improvements", "Best improvements", "Milliseconds"};

} // namespace

OperatorStatsModel::OperatorStatsModel(const OperatorStats& stats, QObject* parent)
    : QAbstractTableModel(parent), stats_(stats), rows_(stats.rows()) {}

void OperatorStatsModel::refresh() {
    std::vector<UseRow> rows = stats_.rows();
    if (rows.size() != rows_.size()) {
        // A line listed only once its operator was applied has come.
        beginResetModel();
        // The swap must lie between the begin and end calls, so that views drop their old indexes
        // before the row count changes.
        rows_ = std::move(rows);
        endResetModel();
        return;
    }
    rows_ = std::move(rows);
    if (!rows_.empty()) {
        // The range is inclusive: 7 rows give (0, 0) to (6, 5). With no rows the last index would
        // be invalid, hence the check.
        emit dataChanged(index(0, 0), index(static_cast<int>(rows_.size()) - 1, columns - 1));
    }
}

int OperatorStatsModel::rowCount(const QModelIndex& parent) const {
    // The table is flat, so a valid parent, which is a cell, has no children.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int OperatorStatsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columns;
}

QVariant OperatorStatsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const UseRow& row = rows_[static_cast<std::size_t>(index.row())];
    if (role == Qt::TextAlignmentRole) {
        // Columns 2 to 5 hold numbers and align right; the two text columns keep the view's
        // default.
        return index.column() >= 2 ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    switch (index.column()) {
    case 0:
        return QString::fromUtf8(row.name.data(), static_cast<qsizetype>(row.name.size()));
    case 1:
        return QString::fromUtf8(row.kind.data(), static_cast<qsizetype>(row.kind.size()));
    case 2:
        return QVariant::fromValue(row.counts.applications);
    case 3:
        return QVariant::fromValue(row.counts.childImprovements);
    case 4:
        return QVariant::fromValue(row.counts.bestImprovements);
    default:
        return QString::fromStdString(millisecondsText(row));
    }
}

QVariant OperatorStatsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= columns) {
        // The base class answers the rest, such as the row numbers of a vertical header.
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    return headers[static_cast<std::size_t>(section)];
}

} // namespace halvane
