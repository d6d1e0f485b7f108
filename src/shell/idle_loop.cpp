#include "shell/idle_loop.h"

#include "engine/cycle.h"
#include "world/world.h"

#include <QApplication>

namespace halvane {

namespace {

// Modal dialogs run their own event loops, in which the timer would fire too.
bool modalOpen() {
    return QApplication::activeModalWidget() != nullptr;
}

} // namespace

IdleLoop::IdleLoop(World& world, Random& random, Statistics& statistics)
    : world_(world), random_(random), statistics_(statistics) {
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { turn(); });
}

void IdleLoop::update() {
    if (world_.running != 0 && !modalOpen() && !inGeneration_) {
        timer_.start();
    } else {
        timer_.stop();
    }
}

// A message box shown during a generation must not start another one.
void IdleLoop::turn() {
    if (modalOpen() || inGeneration_) {
        timer_.stop();
        return;
    }
    inGeneration_ = true;
    runGeneration(world_, random_, statistics_);
    inGeneration_ = false;
    update();
}

} // namespace halvane
