#include "shell/convergence_window.h"

#include "reports/convergence.h"

#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QList>
#include <QPointF>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <vector>

namespace halvane {

namespace {

QLineSeries* addSeries(QChart& chart, const char* name, QValueAxis& x, QValueAxis& y) {
    auto* series = new QLineSeries(&chart);
    series->setName(name);
    chart.addSeries(series);
    series->attachAxis(&x);
    series->attachAxis(&y);
    return series;
}

} // namespace

ConvergenceWindow::ConvergenceWindow(const ConvergenceLog& log, QWidget* owner)
    : QWidget(owner, Qt::Window), log_(log), chart_(new QChart),
      view_(new QChartView(chart_, this)), generations_(new QValueAxis(chart_)),
      fitness_(new QValueAxis(chart_)) {
    setWindowTitle("Convergence");
    generations_->setTitleText("Generation");
    generations_->setLabelFormat("%d");
    fitness_->setTitleText("Fitness");
    fitness_->setLabelFormat("%d");
    chart_->addAxis(generations_, Qt::AlignBottom);
    chart_->addAxis(fitness_, Qt::AlignLeft);
    best_ = addSeries(*chart_, "Best", *generations_, *fitness_);
    mean_ = addSeries(*chart_, "Mean", *generations_, *fitness_);
    poor_ = addSeries(*chart_, "Poor", *generations_, *fitness_);
    view_->setRenderHint(QPainter::Antialiasing);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    resize(560, 360);

    timer_.setSingleShot(true);
    timer_.setInterval(redrawInterval);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { redraw(); });
}

void ConvergenceWindow::changed() {
    if (isVisible() && !timer_.isActive()) {
        timer_.start();
    }
}

void ConvergenceWindow::showEvent(QShowEvent*) {
    redraw();
}

void ConvergenceWindow::redraw() {
    timer_.stop();
    const std::vector<ConvergencePoint> points = log_.thinned(drawnPoints);
    QList<QPointF> best;
    QList<QPointF> mean;
    QList<QPointF> poor;
    for (const ConvergencePoint& p : points) {
        best.append(QPointF(p.generation, p.best));
        mean.append(QPointF(p.generation, p.mean));
        poor.append(QPointF(p.generation, p.poor));
    }
    best_->replace(best);
    mean_->replace(mean);
    poor_->replace(poor);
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
    const double margin = std::max(1.0, (high - low) * 0.05);
    fitness_->setRange(low - margin, high + margin);
    const double first = points.front().generation;
    generations_->setRange(first, std::max<double>(points.back().generation, first + 1.0));
}

} // namespace halvane
