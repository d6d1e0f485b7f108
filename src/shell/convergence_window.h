#pragma once

#include <QTimer>
#include <QWidget>

class QChart;
class QChartView;
class QLineSeries;
class QValueAxis;

namespace halvane {

class ConvergenceLog;

// The window "Convergence": the best, mean and poor fitness of every
// generation since genesis as three lines over the generation number.
class ConvergenceWindow : public QWidget {
public:
    // The chart draws this longest run of points; a longer log is thinned.
    static constexpr std::size_t drawnPoints = 2000;
    static constexpr int redrawInterval = 250; // ms: at most four redraws a second

    ConvergenceWindow(const ConvergenceLog& log, QWidget* owner);

    // The log changed: while the window is shown, it is redrawn after at
    // most redrawInterval, however often it changes meanwhile.
    void changed();
    // Draws the log now.
    void redraw();

    QChart& chart() const { return *chart_; }
    QChartView& chartView() const { return *view_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    const ConvergenceLog& log_;
    QChart* chart_;
    QChartView* view_;
    QLineSeries* best_;
    QLineSeries* mean_;
    QLineSeries* poor_;
    QValueAxis* generations_;
    QValueAxis* fitness_;
    QTimer timer_;
};

} // namespace halvane
