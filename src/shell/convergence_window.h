#pragma once

#include <QTimer>
#include <QWidget>

class QChart;
class QChartView;
class QCheckBox;
class QComboBox;
class QLineSeries;
class QLogValueAxis;
class QValueAxis;

namespace halvane {

class ConvergenceLog;

// The window "Convergence": the best, mean and poor fitness of every
// generation since genesis as three lines over the generation number. The
// axes span the data, with ticks at round values; the fitness axis can be
// logarithmic. In the single window's dock the x axis can also be the
// seconds spent running, and either logarithmic.
class ConvergenceWindow : public QWidget {
public:
    enum class XAxis { Generations, LogGenerations, Seconds, LogSeconds };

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
    QValueAxis& generationAxis() const { return *generations_; }
    QValueAxis& fitnessAxis() const { return *fitness_; }
    QLogValueAxis& logFitnessAxis() const { return *logFitness_; }
    // The "Log scale" check box: the fitness on a logarithmic axis.
    QCheckBox& logScale() const { return *logScale_; }
    // The choice of the x axis, shown only in the dock.
    QComboBox& xAxisChoice() const { return *xChoice_; }
    void showAxisChoice(bool shown);
    void setXAxis(XAxis axis);
    XAxis xAxis() const { return xAxis_; }
    QLogValueAxis& logXAxis() const { return *logX_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void useLogScale(bool on);

    const ConvergenceLog& log_;
    QChart* chart_;
    QChartView* view_;
    QLineSeries* best_;
    QLineSeries* mean_;
    QLineSeries* poor_;
    QValueAxis* generations_;
    QValueAxis* fitness_;
    QLogValueAxis* logFitness_;
    QLogValueAxis* logX_;
    QCheckBox* logScale_;
    QComboBox* xChoice_;
    XAxis xAxis_ = XAxis::Generations;
    QTimer timer_;
};

} // namespace halvane
