#pragma once

#include "engine/stall_watch.h"

#include <QWidget>

#include <functional>
#include <optional>

class QAction;
class QLabel;
class QPushButton;

namespace halvane {

class World;

// The status bar's guidance while a world runs. It says when the population
// has converged (every population's Diff under 0.005 % for convergedAfter
// seconds of running) and offers Disturb; it stops the run once the best
// fitness reaches the best-known value (Tools / "Stop at the Best Known
// Value") or has not fallen for the stall limit's seconds of running since
// Start (Tools / "Stall Limit ..."), and says why. It shows nothing while it
// has nothing to say.
class RunGuide : public QWidget {
public:
    static constexpr double convergedAfter = 5.0; // seconds of running

    // `disturb` runs the Disturb command; `bestKnown` gives the value the
    // status bar's gap is measured against, if any.
    RunGuide(World& world, std::function<void()> disturb,
             std::function<std::optional<double>()> bestKnown, QWidget* parent);

    // The Tools menu's items: the check "Stop at the Best Known Value" and "Stall Limit ...".
    QList<QAction*> toolItems() const;
    // 0 is no limit.
    void setStallLimit(int seconds);
    int stallLimit() const;

    // After a generation, `seconds` of running since genesis: shows what
    // there is to say and stops the world when a limit is reached.
    void afterGeneration(double seconds);
    // The world stopped or started by a command: the stall limit counts from the next Start.
    void follow();
    // A new world: nothing to say.
    void restart();
    QString message() const;

private:
    void askStallLimit();
    void say(const QString& text, bool offerDisturb);
    // Why the run should stop now; empty while it goes on.
    QString stopReason(int32_t best, double seconds);

    World& world_;
    std::function<std::optional<double>()> bestKnown_;
    QLabel* text_;
    QPushButton* disturb_;
    QAction* stopAtBestKnown_;
    QAction* stallItem_;
    StallWatch stall_;
    bool stopped_ = true; // no generation since the last Start
    std::optional<double> convergedSince_;
};

} // namespace halvane
