#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace halvane {

class RunStatus;
class Services;
class World;

// The value the status bar's gap measures the best fitness against: the one
// typed in Tools / Best Known Value, else the optimum of the imported TSPLIB
// instance, when data/tsplib/optima.csv lists it.
class BestKnown {
public:
    explicit BestKnown(RunStatus& status);

    // Asks for the value; an empty answer goes back to the optimum, and
    // anything but a number above 0 is refused with a message.
    void ask(QWidget& parent, Services& services);
    // A genesis imported the world from the file: a typed value belonged to
    // the world before it.
    void imported(const World& world, const QString& file);
    // A new world, which has no optimum until an import names its file.
    void forgetOptimum();
    // The typed value, else the optimum; none without either.
    std::optional<double> value() const { return typed_ ? typed_ : optimum_; }

private:
    void show();

    RunStatus& status_;
    std::optional<double> typed_;
    std::optional<double> optimum_;
};

} // namespace halvane
