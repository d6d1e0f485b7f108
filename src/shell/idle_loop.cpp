#include "shell/idle_loop.h"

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
    : evolution_(world, random, statistics, 0), services_(services) {
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { turn(); });
}

void IdleLoop::update() {
    if (evolution_.world().running != 0 && !modalOpen() && !inTurn_) {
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

// A message box shown during a generation must not start another turn, and
// ends this one: its answer may have stopped the world.
void IdleLoop::turn() {
    if (modalOpen() || inTurn_) {
        timer_.stop();
        return;
    }
    const double seconds = static_cast<double>(slice()) / 1000.0;
    services_.beginBatch();
    inTurn_ = true;
    evolution_.runSlice(seconds, [this](const Figures&) {
        if (afterGeneration_) {
            afterGeneration_();
        }
        return !modalOpen();
    });
    inTurn_ = false;
    services_.endBatch();
    sinceTurn_.start();
    update();
}

} // namespace halvane
