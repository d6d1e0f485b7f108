/*
 * Watches a run from one generation to the next: it stops the world at the best-known value or
 * after a stall, and offers Disturb once the populations have stayed converged. afterGeneration
 * drives this, asking stopReason first and looking at convergence only if the run goes on. Two
 * pieces of state link the calls: stopped_ asks for a fresh stall watch at the next generation,
 * and convergedSince_ holds when the current converged stretch began.
 */
#include "shell/run_guide.h"

#include "engine/population.h"
#include "world/world.h"

#include <QAction>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <utility>

namespace halvane {

namespace {

// The longest stall limit the dialog takes: a day.
constexpr int longestStall = 86400;

// Every population's poorest member as good as its best, as the status display's Diff rounds.
bool converged(const World& world) {
    // A diff of 0.004 shows as 0.00 and passes, while 0.006 shows as 0.01 and does not. Empty
    // slots are skipped, so a world without populations would pass too; afterGeneration returns
    // before that.
    return std::all_of(world.populations.begin(), world.populations.end(),
                       [](const auto& p) { return p == nullptr || p->diff < 0.005; });
}

} // namespace

RunGuide::RunGuide(World& world, std::function<void()> disturb,
                   std::function<std::optional<double>()> bestKnown, QWidget* parent)
    : QWidget(parent), world_(world), bestKnown_(std::move(bestKnown)), text_(new QLabel(this)),
      disturb_(new QPushButton("Disturb", this)),
      stopAtBestKnown_(new QAction("Stop at the &Best Known Value", this)),
      stallItem_(new QAction(this)) {
    setObjectName("runGuide");
    text_->setObjectName("guideText");
    disturb_->setObjectName("guideDisturb");
    disturb_->setToolTip("Disturb (Ctrl+U): every member takes Disturb's number of inversion "
                         "and translocation mutations and the temperature starts again, so that "
                         "the search has different members to combine");
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(fontMetrics().averageCharWidth() * 3, 0, 0, 0);
    layout->addWidget(text_);
    layout->addWidget(disturb_);
    // The button's handler owns the callback. Forgetting the converged stretch makes the full
    // waiting time pass again before the next offer.
    connect(disturb_, &QPushButton::clicked, this, [this, disturb = std::move(disturb)] {
        disturb();
        convergedSince_.reset();
        say({}, false);
    });

    stopAtBestKnown_->setObjectName("stopAtBestKnown");
    stopAtBestKnown_->setCheckable(true);
    stopAtBestKnown_->setToolTip("Stop the run once the best fitness is at most the best-known "
                                 "value (a TSPLIB optimum, or Tools / Best Known Value)");
    stallItem_->setObjectName("stallLimit");
    stallItem_->setToolTip("Stop the run once the best fitness has not fallen for this many "
                           "seconds of running since Start, as halvane-batch --stall does");
    connect(stallItem_, &QAction::triggered, this, [this] { askStallLimit(); });
    // Also gives the menu item its text, as it was created without one.
    setStallLimit(0);
    say({}, false);
}

QList<QAction*> RunGuide::toolItems() const {
    return {stopAtBestKnown_, stallItem_};
}

void RunGuide::setStallLimit(int seconds) {
    // Zero or less means no limit.
    stall_ = StallWatch(seconds > 0 ? std::optional<double>(seconds) : std::nullopt);
    // Makes the next afterGeneration call restart the new watch.
    stopped_ = true;
    stallItem_->setText(seconds > 0 ? QString("Stall &Limit (%1 s) ...").arg(seconds)
                                    : QString("Stall &Limit (off) ..."));
}

int RunGuide::stallLimit() const {
    // No limit reads as 0, the value that means never in the dialog.
    return static_cast<int>(stall_.limit().value_or(0.0));
}

void RunGuide::askStallLimit() {
    bool ok = false;
    const int seconds = QInputDialog::getInt(
        parentWidget(), "Stall Limit",
        "Stop when the best has not fallen for this many seconds (0: never):", stallLimit(), 0,
        longestStall, 1, &ok);
    if (ok) {
        setStallLimit(seconds);
    }
}

void RunGuide::follow() {
    // Only ever sets the mark; afterGeneration clears it when the run has gone on.
    if (world_.running == 0) {
        stopped_ = true;
    }
}

void RunGuide::restart() {
    stopped_ = true;
    convergedSince_.reset();
    say({}, false);
}

QString RunGuide::message() const {
    return text_->text();
}

void RunGuide::say(const QString& text, bool offerDisturb) {
    text_->setText(text);
    disturb_->setVisible(offerDisturb);
    // Empty text hides the whole widget, and the button with it.
    setVisible(!text.isEmpty());
}

QString RunGuide::stopReason(int32_t best, double seconds) {
    const std::optional<double> known = bestKnown_();
    // Lower is better: with 7542 known, a best of 7542 or less stops the run, and the stall watch
    // is not asked.
    if (stopAtBestKnown_->isChecked() && known && best <= *known) {
        return QString("Stopped: the best, %1, reached the best-known value").arg(best);
    }
    if (stall_.stalled(best, seconds)) {
        return QString("Stopped: the best has not fallen for %1 s (Tools / Stall Limit)")
            .arg(stallLimit());
    }
    return {};
}

void RunGuide::afterGeneration(double seconds) {
    if (world_.getPopulations() == 0) {
        return;
    }
    // Must come before stopReason, or the watch would judge the new run by the time of the
    // previous one.
    if (stopped_) {
        stall_.restart();
        stopped_ = false;
    }
    const int32_t best = world_.populations[static_cast<std::size_t>(world_.bestPopulation)]->best;
    if (const QString reason = stopReason(best, seconds); !reason.isEmpty()) {
        world_.stop();
        // Stopping here marks the run itself, without waiting for follow.
        stopped_ = true;
        say(reason, false);
        return;
    }
    if (!converged(world_)) {
        // A single generation that is not converged ends the stretch and withdraws the offer.
        convergedSince_.reset();
        say({}, false);
        return;
    }
    // Keeps the first time of the stretch: converged at second 40 and still so at 55, the span
    // compared with convergedAfter is 15.
    convergedSince_ = convergedSince_.value_or(seconds);
    if (seconds - *convergedSince_ >= convergedAfter) {
        say("Converged: every member is as good as the best (Diff 0.00 %)", true);
    }
}

} // namespace halvane
