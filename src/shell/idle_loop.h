#pragma once

#include <QTimer>

namespace halvane {

class Random;
class Statistics;
class World;

// Runs one generation per idle turn of the event loop while the world runs:
// a zero-timeout timer that is stopped while the world is stopped and skips
// its turns while a modal dialog or message box is open.
class IdleLoop {
public:
    IdleLoop(World& world, Random& random, Statistics& statistics);

    // After anything that may have started or stopped the world, or closed a
    // modal dialog: the turns go on exactly while the world runs.
    void update();
    bool active() const { return timer_.isActive(); }

private:
    void turn();

    World& world_;
    Random& random_;
    Statistics& statistics_;
    QTimer timer_;
    bool inGeneration_ = false;
};

} // namespace halvane
