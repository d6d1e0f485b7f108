/*
 * Turns the world's generation counter and a monotonic clock into the status line. Each refresh
 * closes one interval: the time since the previous refresh joins the running total, the
 * generations made in it give the rate, and the text is built anew. A valid sinceRefresh_ marks an
 * open interval; follow opens one when it starts the timer, and the first refresh that finds the
 * world stopped ends it.
 */
#include "shell/run_status.h"

#include "engine/population.h"
#include "world/world.h"

namespace halvane {

RunStatus::RunStatus(const World& world, QWidget* parent) : QLabel(parent), world_(world) {
    setObjectName("runStatus");
    setToolTip("Running or stopped, the generation, generations per second, the time spent "
               "running since genesis and the best fitness; with a best-known value (the "
               "optimum of an imported TSPLIB instance, or Tools / Best Known Value), the best "
               "fitness's gap to it in per cent");
    timer_.setInterval(refreshInterval);
    connect(&timer_, &QTimer::timeout, this, [this] { refresh(); });
    refresh();
}

int32_t RunStatus::generation() const {
    return world_.getPopulations() != 0 ? world_.populations[0]->generation : 0;
}

void RunStatus::restart() {
    runningMs_ = 0;
    rate_ = 0.0;
    lastGeneration_ = generation();
    sinceRefresh_.invalidate();
    follow();
}

// Adds the open interval to the closed ones, so the figure also holds between refreshes: 12000 ms
// stored and 130 ms since the last refresh give 12.13 s.
double RunStatus::runningSeconds() const {
    const qint64 since = sinceRefresh_.isValid() ? sinceRefresh_.elapsed() : 0;
    return static_cast<double>(runningMs_ + since) / 1000.0;
}

double RunStatus::rate() const {
    return world_.running != 0 ? rate_ : 0.0;
}

void RunStatus::setBestKnown(std::optional<double> value) {
    bestKnown_ = value;
    refresh();
}

void RunStatus::follow() {
    refresh();
    if (world_.running != 0 && !timer_.isActive()) {
        sinceRefresh_.start();
        lastGeneration_ = generation();
        timer_.start();
    }
}

void RunStatus::refresh() {
    const bool running = world_.running != 0;
    if (sinceRefresh_.isValid()) {
        const qint64 ms = sinceRefresh_.restart();
        runningMs_ += ms;
        // An interval of 0 ms would divide by zero, so the previous rate stays. 50 generations in
        // 250 ms give 200 per second.
        if (ms > 0) {
            rate_ = 1000.0 * (generation() - lastGeneration_) / static_cast<double>(ms);
        }
        lastGeneration_ = generation();
    }
    // The last interval is already counted above; invalidating the clock keeps the stopped time
    // out of the total.
    if (!running) {
        timer_.stop();
        sinceRefresh_.invalidate();
    }
    if (world_.getPopulations() == 0) {
        setText("No world");
        return;
    }
    // Whole seconds, cut off: 125900 ms shows as 2:05.
    const qint64 seconds = runningMs_ / 1000;
    const auto best = world_.populations[static_cast<std::size_t>(world_.bestPopulation)]->best;
    QString text = QString("%1   Generation %2   %3 gen/s   %4:%5   Best %6")
                       .arg(running ? "Running" : "Stopped")
                       .arg(generation())
                       .arg(running ? rate_ : 0.0, 0, 'f', 0)
                       .arg(seconds / 60)
                       .arg(seconds % 60, 2, 10, QChar('0'))
                       .arg(best);
    if (bestKnown_) {
        text += QString("   Gap %1 % to %2")
                    .arg(100.0 * (static_cast<double>(best) - *bestKnown_) / *bestKnown_, 0, 'f', 2)
                    .arg(*bestKnown_, 0, 'g', 12);
    }
    setText(text);
}

} // namespace halvane
