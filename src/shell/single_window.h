#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

class QComboBox;
class QDockWidget;
class QFormLayout;
class QLabel;
class QMainWindow;
class QSlider;
class QSortFilterProxyModel;
class QStackedLayout;
class QTableView;
class QWidget;

namespace halvane {

class ConvergenceWindow;
class DrawingObjects;
class OperatorStatsModel;
class RunStatus;
class Services;
class Statistics;
class TruckTableModel;
class ViewSet;
class ViewWindow;
class World;

// The layout for fleets: the main window holds the fleet map in its centre
// and docks for the truck table, the picked truck's view with its playback,
// the run's figures with the operator statistics, and the convergence chart.
// Hidden, it leaves the main window to the classic status area.
class SingleWindow : public QObject {
public:
    // At most this many refreshes of the table and the truck view a second,
    // however often the best plan changes.
    static constexpr int refreshInterval = 100; // ms
    static constexpr int figuresInterval = 250; // ms

    SingleWindow(QMainWindow& window, ViewSet& views, const World& world, Statistics& statistics,
                 Services& services, const DrawingObjects& objects, RunStatus& status,
                 ConvergenceWindow& chart, std::function<void(int)> pick);

    // Puts the docks and the map in place, or takes them out for the status area.
    void setShown(bool on);
    bool shown() const { return shown_; }
    // The fleet map's window goes here, in the centre of the main window.
    QWidget& mapHolder() const { return *mapPage_; }
    void holdMap(ViewWindow& map);
    void showMap(ViewWindow& map);

    // A new best plan, a new world or a new pick: the table, the truck view
    // and the captions follow within refreshInterval.
    void planChanged();
    // The run's figures follow within figuresInterval.
    void statusChanged();
    // The truck picked on the map or elsewhere: its row is selected.
    void followPick(int truck);
    // Every dock back to its first place and size.
    void resetLayout();
    // The first sizes, as shares of the main window: the map the largest.
    void fitDocks();
    // The figures dock in front, with the operator statistics collecting.
    void showFigures();
    void showChart();

    QDockWidget& dock(const char* name) const;
    TruckTableModel& tableModel() const { return *tableModel_; }
    QTableView& table() const { return *table_; }
    QSlider& playback() const { return *slider_; }
    QComboBox& playbackMode() const { return *mode_; }
    QLabel& playbackText() const { return *playText_; }
    QLabel& mapCaption() const { return *mapCaption_; }
    QLabel& hint() const { return *hint_; }
    QLabel& figure(int row) const;
    ViewWindow& truckWindow() const { return *truckWindow_; }

    // The empty map's words before a world exists.
    static constexpr const char* firstHint =
        "New (Ctrl+N) or Import (Ctrl+I) a world; World / Presets for stronger search";

private:
    QDockWidget* addDock(const char* name, const QString& title, QWidget* content);
    QWidget* makeMapPane();
    QWidget* makeTruckPane(Services& services, const DrawingObjects& objects);
    QWidget* makeFiguresPane();
    void refresh();
    void refreshFigures();
    void refreshPlayback();
    void pickRow(const QModelIndex& index);

    QMainWindow& window_;
    ViewSet& views_;
    const World& world_;
    Statistics& statistics_;
    RunStatus& status_;
    ConvergenceWindow& chart_;
    std::function<void(int)> pick_;
    bool shown_ = false;
    QWidget* mapPane_ = nullptr;
    QWidget* mapPage_ = nullptr;
    QStackedLayout* mapStack_ = nullptr;
    QLabel* mapCaption_ = nullptr;
    QLabel* hint_ = nullptr;
    QWidget* classicCentre_ = nullptr;
    TruckTableModel* tableModel_ = nullptr;
    QSortFilterProxyModel* sorted_ = nullptr;
    QTableView* table_ = nullptr;
    QLabel* truckCaption_ = nullptr;
    ViewWindow* truckWindow_ = nullptr;
    QComboBox* mode_ = nullptr;
    QSlider* slider_ = nullptr;
    QLabel* playText_ = nullptr;
    QFormLayout* figures_ = nullptr;
    OperatorStatsModel* operators_ = nullptr;
    QTableView* operatorTable_ = nullptr;
    QDockWidget* chartDock_ = nullptr;
    QByteArray firstState_;
    QTimer timer_;
    QTimer figuresTimer_;
    bool picking_ = false;
    // The playback mode the user chose: the loading order rather than the unloading.
    bool loadingChosen_ = false;
};

} // namespace halvane
