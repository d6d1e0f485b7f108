/*
 * Looks up an instance's optimum by scanning a CSV resource from its start on every call, with
 * nothing cached in between.
 */
#include "shell/tsplib_optima.h"

#include <QFile>
#include <QTextStream>

namespace halvane {

// Lines "instance,nodes,edge_weight_type,optimum,opt_tour" after a header.
std::optional<double> tsplibOptimum(const QString& instance, int nodes) {
    QFile file(":/tsplib/optima.csv");
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return std::nullopt;
    }
    QTextStream lines(&file);
    lines.readLine();
    while (!lines.atEnd()) {
        const QStringList fields = lines.readLine().split(',');
        // The node count must match as well as the name, so a "berlin52" with 51 nodes does not
        // get that row's optimum.
        if (fields.size() >= 4 && fields[0] == instance && fields[1].toInt() == nodes) {
            bool number = false;
            const double optimum = fields[3].toDouble(&number);
            // The first matching row decides: if its optimum is not a number, the search ends with
            // none.
            return number ? std::optional(optimum) : std::nullopt;
        }
    }
    return std::nullopt;
}

} // namespace halvane
