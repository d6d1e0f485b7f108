#include "shell/best_known.h"

#include "params/flags.h"
#include "services/services.h"
#include "shell/run_status.h"
#include "shell/tsplib_optima.h"
#include "world/world.h"

#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>

namespace halvane {

BestKnown::BestKnown(RunStatus& status) : status_(status) {}

void BestKnown::ask(QWidget& parent, Services& services) {
    bool ok = false;
    const QString answer = QInputDialog::getText(
        &parent, "Best Known Value",
        "Best known fitness, for the gap in the status bar\n(empty: the TSPLIB optimum or CVRPLIB "
        "best "
        "known value of an imported instance, if known):",
        QLineEdit::Normal, typed_ ? QString::number(*typed_, 'g', 12) : QString(), &ok);
    if (!ok) {
        return;
    }
    bool number = false;
    const double value = answer.trimmed().toDouble(&number);
    if (answer.trimmed().isEmpty()) {
        typed_.reset();
    } else if (number && value > 0.0) {
        typed_ = value;
    } else {
        services.information("The best known value is a number above 0, or empty");
    }
    show();
}

// A listed TSPLIB instance has its optimum when the plan is one closed tour, a
// listed CVRPLIB instance its best known value when its fleet routes by mass
// alone; the fitness is then the plan's total distance.
void BestKnown::imported(const World& world, const QString& file) {
    typed_.reset();
    const bool routes = world.testFlags(flag::ROUTING) && !world.testFlags(flag::PACKING) &&
                        world.testFlags(flag::RET2DEP) && world.testFlags(flag::GRMATRIX);
    const QString instance = QFileInfo(file).completeBaseName();
    if (routes && world.getTrucks() == 1 && !world.countsMass()) {
        optimum_ = tsplibOptimum(instance, world.getCities());
    } else if (routes && world.countsMass() && !world.severalPacks() && world.fleet > 0) {
        optimum_ = cvrplibBestKnown(instance);
    } else {
        optimum_.reset();
    }
    show();
}

void BestKnown::forgetOptimum() {
    optimum_.reset();
    show();
}

void BestKnown::show() {
    status_.setBestKnown(value());
}

} // namespace halvane
