#include "shell/tsplib_optima.h"

#include <QFile>
#include <QTextStream>

namespace halvane {

namespace {

// The value in column `valueColumn` of the first line after the header whose
// first field is the instance and, with a `nodesColumn`, whose nodes agree.
std::optional<double> listed(const QString& table, const QString& instance, int nodesColumn,
                             int nodes, int valueColumn) {
    QFile file(table);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return std::nullopt;
    }
    QTextStream lines(&file);
    lines.readLine();
    while (!lines.atEnd()) {
        const QStringList fields = lines.readLine().split(',');
        if (fields.size() > valueColumn && fields[0] == instance &&
            (nodesColumn < 0 || fields[nodesColumn].toInt() == nodes)) {
            bool number = false;
            const double value = fields[valueColumn].toDouble(&number);
            return number ? std::optional(value) : std::nullopt;
        }
    }
    return std::nullopt;
}

} // namespace

// Lines "instance,nodes,edge_weight_type,optimum,opt_tour", and for the large
// instances "instance,nodes,optimum".
std::optional<double> tsplibOptimum(const QString& instance, int nodes) {
    if (const auto small = listed(":/tsplib/optima.csv", instance, 1, nodes, 3)) {
        return small;
    }
    return listed(":/tsplib-large/optima.csv", instance, 1, nodes, 2);
}

// Lines "instance,best_known".
std::optional<double> cvrplibBestKnown(const QString& instance) {
    return listed(":/cvrplib/best_known.csv", instance, -1, 0, 1);
}

} // namespace halvane
