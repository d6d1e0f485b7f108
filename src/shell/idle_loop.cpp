#include "shell/idle_loop.h"

#include "engine/cycle.h"
#include "shell/qt_services.h"
#include "world/world.h"

#include <QApplication>

#include <algorithm>

namespace halvane {

namespace {

// Modal dialogs run their own event loops, in which the timer would fire too.
bool modalOpen() {
    return QApplication::activeModalWidget() != nullptr;
}

} // namespace

IdleLoop::IdleLoop(World& world, Random& random, Statistics& statistics, QtServices& services)
    : world_(world), random_(random), statistics_(statistics), services_(services) {
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { turn(); });
}

void IdleLoop::update() {
    if (world_.running != 0 && !modalOpen() && !inGeneration_) {
        if (!timer_.isActive()) {
            sinceTurn_.invalidate();
        }
        timer_.start();
    } else {
        timer_.stop();
    }
}

qint64 IdleLoop::slice() const {
    const qint64 between = sinceTurn_.isValid() ? sinceTurn_.elapsed() : 0;
    return std::clamp(between, shortestSlice, longestSlice);
}

// A message box shown during a generation must not start another one, and
// ends the turn: its answer may have stopped the world.
void IdleLoop::turn() {
    if (modalOpen() || inGeneration_) {
        timer_.stop();
        return;
    }
    const qint64 length = slice();
    QElapsedTimer clock;
    clock.start();
    services_.beginBatch();
    do {
        inGeneration_ = true;
        runGeneration(world_, random_, statistics_, workers_);
        inGeneration_ = false;
        if (afterGeneration_) {
            afterGeneration_();
        }
    } while (world_.running != 0 && !modalOpen() && clock.elapsed() < length);
    services_.endBatch();
    sinceTurn_.start();
    update();
}

} // namespace halvane
