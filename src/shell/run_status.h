#pragma once

#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>

#include <cstdint>
#include <optional>

namespace halvane {

class World;

// The status bar's summary of the run: running or stopped, the generation,
// generations per second, the time spent running since genesis and the best
// fitness, with its gap to a best-known value when there is one. It
// refreshes four times a second while the world runs.
class RunStatus : public QLabel {
public:
    static constexpr int refreshInterval = 250; // ms

    RunStatus(const World& world, QWidget* parent);

    // After a command or a genesis: follows the running state and shows the figures now.
    void follow();
    // A new world: the running time starts from zero.
    void restart();
    // The value the best fitness is measured against, or none.
    void setBestKnown(std::optional<double> value);
    std::optional<double> bestKnown() const { return bestKnown_; }
    // The time spent running since genesis, up to now.
    double runningSeconds() const;
    // Generations per second at the last refresh while running, else 0.
    double rate() const;

private:
    void refresh();
    int32_t generation() const;

    const World& world_;
    QTimer timer_;
    QElapsedTimer sinceRefresh_;
    qint64 runningMs_ = 0;
    int32_t lastGeneration_ = 0;
    double rate_ = 0.0;
    std::optional<double> bestKnown_;
};

} // namespace halvane
