#pragma once

#include "engine/evolution.h"
#include "engine/workers.h"

#include <QElapsedTimer>
#include <QTimer>

#include <functional>

namespace halvane {

class QtServices;
class Random;
class Statistics;
class World;

// Runs generations in the idle turns of the event loop while the world runs:
// a zero-timeout timer that is stopped while the world is stopped and skips
// its turns while a modal dialog or message box is open. A turn runs
// generations for a time slice, so that the run goes nearly as fast as
// without windows while input, menus and repaints are served between turns;
// the repaints the generations ask for are merged into one per turn, and so
// are the busy cursor's ticks.
class IdleLoop {
public:
    // A turn lasts at least this long, and at least as long as the event
    // loop took since the last turn (repaints above all), up to the longest
    // slice: the generations get at least half of the time.
    static constexpr qint64 shortestSlice = 15; // ms
    static constexpr qint64 longestSlice = 60;  // ms, input waits no longer

    IdleLoop(World& world, Random& random, Statistics& statistics, QtServices& services);

    // After anything that may have started or stopped the world, or closed a
    // modal dialog: the turns go on exactly while the world runs.
    void update();
    bool active() const { return timer_.isActive(); }
    // The worker threads of the generations; one per core unless the user chose.
    Workers& workers() { return evolution_.workers(); }
    // Called after every generation the loop runs.
    void setAfterGeneration(std::function<void()> hook) { afterGeneration_ = std::move(hook); }

private:
    void turn();
    qint64 slice() const;

    Evolution evolution_;
    QtServices& services_;
    QTimer timer_;
    QElapsedTimer sinceTurn_;
    bool inTurn_ = false;
    std::function<void()> afterGeneration_;
};

} // namespace halvane
