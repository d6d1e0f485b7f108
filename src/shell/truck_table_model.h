#pragma once

#include <QAbstractTableModel>

namespace halvane {

class TruckTable;

// The truck table's rows as a Qt table: the cells as the table words them,
// the truck's route colour beside its number (the legend of every route),
// and the numbers under sortRole for sorting.
class TruckTableModel : public QAbstractTableModel {
public:
    static constexpr int sortRole = Qt::UserRole;

    explicit TruckTableModel(const TruckTable& table, QObject* parent = nullptr);

    // The rows changed: the same number only in their cells, so that the
    // selection and the order stay.
    void refresh();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    const TruckTable& table_;
    int rows_ = 0;
};

} // namespace halvane
