/*
 * Draws a run's convergence log as three curves: best, mean and poor fitness against generations
 * or running seconds. Changes to the log reach redraw through a timer that gathers them, while
 * showing the window or choosing an axis redraws at once. A linear and a logarithmic axis exist
 * for each direction, but only one of the two is in the chart at a time; useLogScale and setXAxis
 * exchange them and attach the series again.
 */
#include "shell/convergence_window.h"

#include "reports/convergence.h"

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineSeries>
#include <QList>
#include <QLogValueAxis>
#include <QPointF>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <vector>

namespace halvane {

namespace {

// Both axes must already be in the chart, and the series is added before it is attached: Qt
// attaches only an axis and a series of the same chart.
QLineSeries* addSeries(QChart& chart, const char* name, QValueAxis& x, QValueAxis& y) {
    auto* series = new QLineSeries(&chart);
    series->setName(name);
    chart.addSeries(series);
    series->attachAxis(&x);
    series->attachAxis(&y);
    return series;
}

// A step of 1, 2 or 5 times a power of ten that cuts the span into at most
// `ticks` parts, and at least `least`.
double roundStep(double span, int ticks, double least) {
    // A span of 1234 in 5 ticks gives raw 246.8 and power 100; 100 and 200 are too small, so the
    // step is 500. `least` must be above 0: it keeps a span of 0 away from the logarithm.
    const double raw = std::max(span / ticks, least);
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double factor : {1.0, 2.0, 5.0}) {
        if (factor * power >= raw) {
            return factor * power;
        }
    }
    // Reached when raw lies above 5 times the power: 700 gives 1000.
    return 10.0 * power;
}

// Spans low..high with ticks at multiples of a round step; the range ends on
// the first ticks at or beyond the data.
void setRoundRange(QValueAxis& axis, double low, double high, double least) {
    // Data from 1230 to 2464 has step 500 and gets the range 1000 to 2500. When low and high are
    // both 500 and `least` is 1, from + step makes it 500 to 501 and not an empty range.
    const double step = roundStep(high - low, 5, least);
    const double from = std::floor(low / step) * step;
    const double to = std::max(std::ceil(high / step) * step, from + step);
    axis.setTickType(QValueAxis::TicksDynamic);
    axis.setTickAnchor(from);
    axis.setTickInterval(step);
    axis.setRange(from, to);
}

// Whole decades round low..high, both above 0.
void setDecades(QLogValueAxis& axis, double low, double high) {
    // 350 to 4200 becomes 100 to 10000. Taking at least ten times the low end keeps the range from
    // closing up when all values are equal: 500 alone gives 100 to 10000.
    const double positive = std::max(low, 1e-9);
    axis.setRange(std::pow(10.0, std::floor(std::log10(positive))),
                  std::pow(10.0, std::ceil(std::log10(std::max(high, positive * 10.0)))));
}

} // namespace

// The four axes are children of the chart, so the ones not shown are deleted with it too.
ConvergenceWindow::ConvergenceWindow(const ConvergenceLog& log, QWidget* owner)
    : QWidget(owner, Qt::Window), log_(log), chart_(new QChart),
      view_(new QChartView(chart_, this)), generations_(new QValueAxis(chart_)),
      fitness_(new QValueAxis(chart_)), logFitness_(new QLogValueAxis(chart_)),
      logX_(new QLogValueAxis(chart_)), logScale_(new QCheckBox("&Log scale", this)),
      xChoice_(new QComboBox(this)) {
    setWindowTitle("Convergence");
    generations_->setTitleText("Generation");
    generations_->setLabelFormat("%d");
    fitness_->setTitleText("Fitness");
    fitness_->setLabelFormat("%d");
    logFitness_->setTitleText("Fitness");
    logFitness_->setLabelFormat("%d");
    logFitness_->setBase(10.0);
    logFitness_->setMinorTickCount(8);
    logX_->setBase(10.0);
    logX_->setMinorTickCount(8);
    // Only the linear axes go in at first, and before the series, which addSeries attaches to
    // them.
    chart_->addAxis(generations_, Qt::AlignBottom);
    chart_->addAxis(fitness_, Qt::AlignLeft);
    best_ = addSeries(*chart_, "Best", *generations_, *fitness_);
    mean_ = addSeries(*chart_, "Mean", *generations_, *fitness_);
    poor_ = addSeries(*chart_, "Poor", *generations_, *fitness_);
    view_->setRenderHint(QPainter::Antialiasing);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    logScale_->setObjectName("log");
    logScale_->setToolTip("Show the fitness on a logarithmic axis");
    auto* controls = new QHBoxLayout;
    controls->addWidget(logScale_);
    controls->addStretch();
    xChoice_->setObjectName("xAxis");
    xChoice_->addItems({"Generations", "Generations, logarithmic", "Seconds running",
                        "Seconds running, logarithmic"});
    xChoice_->setToolTip("What the x axis counts: on a logarithmic axis the early progress of a "
                         "long run spreads out");
    // Stays hidden until showAxisChoice asks for it.
    xChoice_->hide();
    controls->addWidget(xChoice_);
    layout->addLayout(controls);
    // The index is cast to XAxis, so the items above must stand in the order of its enumerators.
    connect(xChoice_, &QComboBox::currentIndexChanged, this,
            [this](int index) { setXAxis(static_cast<XAxis>(index)); });
    connect(logScale_, &QCheckBox::toggled, this, [this](bool on) { useLogScale(on); });
    resize(560, 360);

    timer_.setSingleShot(true);
    timer_.setInterval(redrawInterval);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { redraw(); });
}

void ConvergenceWindow::changed() {
    // A running timer is not started again: changes coming faster than the interval would
    // otherwise put the drawing off without end. A hidden window skips them, since showEvent
    // redraws from the log.
    if (isVisible() && !timer_.isActive()) {
        timer_.start();
    }
}

void ConvergenceWindow::useLogScale(bool on) {
    QAbstractAxis* from = on ? static_cast<QAbstractAxis*>(fitness_) : logFitness_;
    QAbstractAxis* to = on ? static_cast<QAbstractAxis*>(logFitness_) : fitness_;
    chart_->removeAxis(from);
    from->setParent(chart_); // the chart gives the removed axis up
    chart_->addAxis(to, Qt::AlignLeft);
    // Removing an axis also detaches the series from it, so all three need the new one.
    for (QLineSeries* series : {best_, mean_, poor_}) {
        series->attachAxis(to);
    }
    redraw();
}

// Hiding the choice also goes back to item 0, "Generations"; if another was chosen, the combo
// box's signal leads to setXAxis.
void ConvergenceWindow::showAxisChoice(bool shown) {
    xChoice_->setVisible(shown);
    if (!shown) {
        xChoice_->setCurrentIndex(0);
    }
}

// The linear axis counts generations or seconds; the logarithmic one takes its place.
void ConvergenceWindow::setXAxis(XAxis axis) {
    // Must be read before xAxis_ is overwritten; the comparison below decides whether the axes are
    // exchanged.
    const bool wasLog = xAxis_ == XAxis::LogGenerations || xAxis_ == XAxis::LogSeconds;
    const bool log = axis == XAxis::LogGenerations || axis == XAxis::LogSeconds;
    const bool seconds = axis == XAxis::Seconds || axis == XAxis::LogSeconds;
    xAxis_ = axis;
    // When the call did not come from the combo box, this signals and enters setXAxis once more.
    // xAxis_ is already set, so the inner call finds no change of kind and ends after a redraw;
    // the exchange is left to the outer call.
    xChoice_->setCurrentIndex(static_cast<int>(axis));
    const char* title = seconds ? "Seconds running" : "Generation";
    generations_->setTitleText(title);
    generations_->setLabelFormat(seconds ? "%.3g" : "%d");
    logX_->setTitleText(title);
    logX_->setLabelFormat(seconds ? "%.3g" : "%d");
    // From generations to seconds the same axis stays and only its title and labels change.
    if (log != wasLog) {
        QAbstractAxis* from = log ? static_cast<QAbstractAxis*>(generations_) : logX_;
        QAbstractAxis* to = log ? static_cast<QAbstractAxis*>(logX_) : generations_;
        chart_->removeAxis(from);
        from->setParent(chart_);
        chart_->addAxis(to, Qt::AlignBottom);
        for (QLineSeries* series : {best_, mean_, poor_}) {
            series->attachAxis(to);
        }
    }
    redraw();
}

void ConvergenceWindow::showEvent(QShowEvent*) {
    redraw();
}

void ConvergenceWindow::redraw() {
    // This drawing covers what a pending timer would have drawn.
    timer_.stop();
    const bool logX = xAxis_ == XAxis::LogGenerations || xAxis_ == XAxis::LogSeconds;
    const bool seconds = xAxis_ == XAxis::Seconds || xAxis_ == XAxis::LogSeconds;
    std::vector<ConvergencePoint> points =
        logX ? log_.thinnedLogarithmic(drawnPoints) : log_.thinned(drawnPoints);
    const auto xOf = [seconds](const ConvergencePoint& p) {
        return seconds ? p.seconds : static_cast<double>(p.generation);
    };
    // A logarithmic axis has no place for 0: genesis and its first instants go.
    if (logX) {
        std::erase_if(points, [&](const ConvergencePoint& p) { return xOf(p) <= 0.0; });
    }
    QList<QPointF> best;
    QList<QPointF> mean;
    QList<QPointF> poor;
    for (const ConvergencePoint& p : points) {
        best.append(QPointF(xOf(p), p.best));
        mean.append(QPointF(xOf(p), p.mean));
        poor.append(QPointF(xOf(p), p.poor));
    }
    // replace() exchanges all points in one step, where appending them singly would signal for
    // each one.
    best_->replace(best);
    mean_->replace(mean);
    poor_->replace(poor);
    // The curves are already cleared; returning here keeps the code below from taking the
    // smallest, first or last of no points.
    if (points.empty()) {
        generations_->setRange(0.0, 1.0);
        fitness_->setRange(0.0, 1.0);
        return;
    }
    // The best fitness is the lowest of a generation, the poor one the highest.
    const auto byBest = [](const ConvergencePoint& a, const ConvergencePoint& b) {
        return a.best < b.best;
    };
    const auto byPoor = [](const ConvergencePoint& a, const ConvergencePoint& b) {
        return a.poor < b.poor;
    };
    const double low = std::min_element(points.begin(), points.end(), byBest)->best;
    const double high = std::max_element(points.begin(), points.end(), byPoor)->poor;
    // Both fitness axes get their range whether shown or not. The least step of 1 suits their
    // whole-number labels.
    setRoundRange(*fitness_, low, high, 1.0);
    // Whole decades around the data; a fitness of 0 or less has no logarithm.
    setDecades(*logFitness_, std::max(low, 1.0), high);
    if (logX) {
        setDecades(*logX_, xOf(points.front()), xOf(points.back()));
    } else {
        // Seconds may go down to steps of 0.01, generations only to 1. The first and last points
        // serve as the ends, which relies on the log giving its points in order.
        setRoundRange(*generations_, xOf(points.front()), xOf(points.back()), seconds ? 0.01 : 1.0);
    }
}

} // namespace halvane
