/*
 * Presents the truck table to Qt views. Text, sort values and colours are read from the referenced
 * TruckTable at the moment a view asks, and the model itself holds just a row count. Views learn
 * of changes through refresh(), which has to run after the table changes.
 */
#include "shell/truck_table_model.h"

#include "views/route_colours.h"
#include "views/truck_table.h"

#include <QColor>

namespace halvane {

TruckTableModel::TruckTableModel(const TruckTable& table, QObject* parent)
    : QAbstractTableModel(parent), table_(table) {}

void TruckTableModel::refresh() {
    const int rows = static_cast<int>(table_.rows().size());
    // A changed count needs a full reset, with rows_ altered between the two calls so that views
    // never see it half done; they lose their selection by it.
    if (rows != rows_) {
        beginResetModel();
        rows_ = rows;
        endResetModel();
    } else if (rows > 0) {
        emit dataChanged(index(0, 0), index(rows - 1, TruckTable::columnCount - 1));
    }
}

int TruckTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int TruckTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : TruckTable::columnCount;
}

QVariant TruckTableModel::data(const QModelIndex& index, int role) const {
    // The table may have shrunk since the last refresh(), so the row is checked against its
    // present size and not against rows_.
    if (!index.isValid() || index.row() >= static_cast<int>(table_.rows().size())) {
        return {};
    }
    const auto column = static_cast<TruckTable::Column>(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromStdString(table_.cell(index.row(), column));
    case sortRole:
        return table_.value(index.row(), column);
    case Qt::DecorationRole:
        if (column == TruckTable::Truck) {
            const Rgb c = routeColour(index.row(), rows_);
            return QColor(c.red, c.green, c.blue);
        }
        return {};
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant TruckTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return {};
    }
    return QString(TruckTable::heading(static_cast<TruckTable::Column>(section)));
}

} // namespace halvane
