/*
 * Arranges the map, the truck table, the picked truck, the run figures and the convergence chart
 * in one main window, and switches between that and the classic centre. The constructor builds the
 * panes hidden; setShown swaps the central widget and moves the chart into or out of its dock.
 * Plan and status changes start single-shot timers, whose refreshes copy the shared ViewSet and
 * the run's figures into the widgets. Picks travel both ways: a table row goes out through pick_,
 * and followPick brings the selected truck back to the table.
 */
#include "shell/single_window.h"

#include "engine/statistics.h"
#include "shell/convergence_window.h"
#include "shell/operator_stats_model.h"
#include "shell/run_status.h"
#include "shell/truck_table_model.h"
#include "shell/view_window.h"
#include "views/run_figures.h"
#include "views/view_set.h"
#include "world/world.h"

#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMainWindow>
#include <QSlider>
#include <QSortFilterProxyModel>
#include <QStackedLayout>
#include <QTableView>
#include <QVBoxLayout>

namespace halvane {

namespace {

// A line of words over a pane: wrapped, selectable, in the palette's colours.
QLabel* captionLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setContentsMargins(4, 2, 4, 2);
    return label;
}

} // namespace

SingleWindow::SingleWindow(QMainWindow& window, ViewSet& views, const World& world,
                           Statistics& statistics, Services& services,
                           const DrawingObjects& objects, RunStatus& status,
                           ConvergenceWindow& chart, std::function<void(int)> pick)
    : QObject(&window), window_(window), views_(views), world_(world), statistics_(statistics),
      status_(status), chart_(chart), pick_(std::move(pick)) {
    // The docks come first because the code below finds them by object name. The table's and the
    // chart's start empty: the table needs its models first, and the chart moves in when the
    // layout is shown.
    mapPane_ = makeMapPane();
    mapPane_->hide();
    addDock("truckTableDock", "Trucks", nullptr);
    addDock("truckDock", "Picked truck", makeTruckPane(services, objects));
    addDock("figuresDock", "Run figures", makeFiguresPane());
    chartDock_ = addDock("chartDock", "Convergence chart", nullptr);

    tableModel_ = new TruckTableModel(views.table, this);
    // Sorting happens in this proxy, so a row of the table is not a truck's index; pickRow and
    // followPick translate between the two.
    sorted_ = new QSortFilterProxyModel(this);
    sorted_->setSourceModel(tableModel_);
    sorted_->setSortRole(TruckTableModel::sortRole);
    table_ = new QTableView;
    table_->setObjectName("truckTable");
    table_->setModel(sorted_);
    table_->setSortingEnabled(true);
    table_->sortByColumn(0, Qt::AscendingOrder);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->setAlternatingRowColors(true);
    table_->setToolTip("A row per truck of the best plan; click a heading to sort, a row to pick "
                       "the truck");
    dock("truckTableDock").setWidget(table_);
    // The view gets its selection model from setModel, so this connection has to come after that
    // call; a later setModel would leave it on the old selection model.
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { pickRow(current); });

    window_.addDockWidget(Qt::RightDockWidgetArea, &dock("truckTableDock"));
    window_.splitDockWidget(&dock("truckTableDock"), &dock("truckDock"), Qt::Vertical);
    window_.addDockWidget(Qt::BottomDockWidgetArea, chartDock_);
    window_.splitDockWidget(chartDock_, &dock("figuresDock"), Qt::Horizontal);
    for (QDockWidget* d : window_.findChildren<QDockWidget*>()) {
        d->hide();
    }
    // Saved after the docks are placed and hidden, so the state holds their places but has them
    // all hidden; resetLayout therefore shows each one after restoring it.
    firstState_ = window_.saveState();
    // The View menu's options and its reset reach the panes at once, while a stopped run brings
    // no new plan.
    for (const char* name : {"truckOutline", "boxesByStop", "resetZoom"}) {
        // The actions are looked up once, here, so they must already belong to the window; a name
        // that isn't found is passed over.
        if (QAction* action = window_.findChild<QAction*>(name)) {
            connect(action, &QAction::triggered, this, [this] {
                truckWindow_->update();
                mapStack_->currentWidget()->update();
            });
        }
    }

    // Single-shot, and started only while idle: the first change sets the moment of the refresh
    // and later ones join it. Restarting the timer at each change could put the refresh off for as
    // long as changes keep coming.
    timer_.setSingleShot(true);
    timer_.setInterval(refreshInterval);
    connect(&timer_, &QTimer::timeout, this, [this] { refresh(); });
    figuresTimer_.setSingleShot(true);
    figuresTimer_.setInterval(figuresInterval);
    connect(&figuresTimer_, &QTimer::timeout, this, [this] { refreshFigures(); });
}

QDockWidget* SingleWindow::addDock(const char* name, const QString& title, QWidget* content) {
    auto* d = new QDockWidget(title, &window_);
    d->setObjectName(name);
    d->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable |
                   QDockWidget::DockWidgetClosable);
    if (content != nullptr) {
        d->setWidget(content);
    }
    return d;
}

QDockWidget& SingleWindow::dock(const char* name) const {
    // The result is dereferenced unchecked, so the name must be one already given to addDock.
    return *window_.findChild<QDockWidget*>(name);
}

QWidget* SingleWindow::makeMapPane() {
    auto* pane = new QWidget(&window_);
    pane->setObjectName("mapPane");
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    mapCaption_ = captionLabel(pane);
    mapCaption_->setObjectName("mapCaption");
    layout->addWidget(mapCaption_);
    mapPage_ = new QWidget(pane);
    mapStack_ = new QStackedLayout(mapPage_);
    hint_ = new QLabel(firstHint, mapPage_);
    hint_->setObjectName("mapHint");
    hint_->setAlignment(Qt::AlignCenter);
    hint_->setWordWrap(true);
    QFont large = hint_->font();
    large.setPointSizeF(large.pointSizeF() * 1.4);
    hint_->setFont(large);
    // The first widget added becomes the stack's current one, so the hint shows until showMap
    // switches to the map.
    mapStack_->addWidget(hint_);
    layout->addWidget(mapPage_, 1);
    return pane;
}

// Shown only once the map has its handle, by which its view knows it.
void SingleWindow::holdMap(ViewWindow& map) {
    // Adding a further page doesn't change the current one, so the hint stays in front. The map
    // also becomes a child of the stack's page here.
    mapStack_->addWidget(&map);
    map.setPickHandler(pick_);
    views_.fleet.showsLegend = true;
    views_.fleet.lineHeight = map.fontMetrics().height();
}

void SingleWindow::showMap(ViewWindow& map) {
    // The stack must already hold the map, so holdMap has to come first.
    mapStack_->setCurrentWidget(&map);
}

QWidget* SingleWindow::makeTruckPane(Services& services, const DrawingObjects& objects) {
    auto* pane = new QWidget;
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    truckCaption_ = captionLabel(pane);
    truckCaption_->setObjectName("truckCaption");
    layout->addWidget(truckCaption_);
    truckWindow_ =
        new ViewWindow(ViewKind::Picked, views_, world_, statistics_, services, objects, pane);
    truckWindow_->setObjectName("truckView");
    layout->addWidget(truckWindow_, 1);
    // Measured in the font's units so that the view grows with the text: at 7 px per character and
    // 16 px per line it is at least 210 by 160 px.
    truckWindow_->setMinimumSize(pane->fontMetrics().averageCharWidth() * 30,
                                 pane->fontMetrics().height() * 10);
    auto* controls = new QHBoxLayout;
    mode_ = new QComboBox(pane);
    mode_->setObjectName("playbackMode");
    mode_->addItems({"Unloading, stop by stop", "Loading order, step by step"});
    mode_->setToolTip("What the slider plays: the packs leaving at each stop, or going in one by "
                      "one in loading order");
    slider_ = new QSlider(Qt::Horizontal, pane);
    slider_->setObjectName("playback");
    slider_->setToolTip("0 shows the whole load");
    slider_->setPageStep(1);
    controls->addWidget(mode_);
    controls->addWidget(slider_, 1);
    layout->addLayout(controls);
    playText_ = captionLabel(pane);
    playText_->setObjectName("playbackText");
    layout->addWidget(playText_);
    // Connected after the items are added, since adding them moves the index from -1 to 0 and the
    // handler would reach for a slider and a text not yet made. A new mode starts at position 0,
    // as stops and loading steps are counted differently. loadingChosen_ keeps the user's wish
    // apart from the mode in play, which refreshPlayback may override.
    connect(mode_, &QComboBox::currentIndexChanged, this, [this](int index) {
        loadingChosen_ = index == 1;
        views_.picked.playback = {loadingChosen_, 0};
        refreshPlayback();
    });
    connect(slider_, &QSlider::valueChanged, this, [this](int value) {
        views_.picked.playback.position = value;
        refreshPlayback();
    });
    return pane;
}

QWidget* SingleWindow::makeFiguresPane() {
    auto* pane = new QWidget;
    auto* layout = new QVBoxLayout(pane);
    figures_ = new QFormLayout;
    // Called with placeholder figures to get the labels. refreshFigures later writes values by row
    // number alone, so runFigures has to return the same figures in the same order each time.
    for (const Figure& f : runFigures(world_, 0.0, 0.0, std::nullopt)) {
        auto* value = new QLabel(QString::fromStdString(f.value), pane);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        figures_->addRow(QString::fromStdString(f.label) + ":", value);
    }
    layout->addLayout(figures_);
    operators_ = new OperatorStatsModel(statistics_.operators, this);
    operatorTable_ = new QTableView(pane);
    operatorTable_->setObjectName("operatorTable");
    operatorTable_->setModel(operators_);
    operatorTable_->verticalHeader()->hide();
    operatorTable_->setSelectionMode(QAbstractItemView::NoSelection);
    operatorTable_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    operatorTable_->setToolTip("What each operator and improvement move did since genesis");
    layout->addWidget(new QLabel("Operators since genesis:", pane));
    layout->addWidget(operatorTable_, 1);
    return pane;
}

QLabel& SingleWindow::figure(int row) const {
    // Both the item and the cast are used unchecked: the row must be one that makeFiguresPane
    // added, with a label as its field.
    return *qobject_cast<QLabel*>(figures_->itemAt(row, QFormLayout::FieldRole)->widget());
}

void SingleWindow::setShown(bool on) {
    if (on == shown_) {
        return;
    }
    // Set before the panes are filled, because planChanged below does nothing while shown_ is
    // false.
    shown_ = on;
    // The centre that leaves stays the window's child, so the window still owns it.
    QWidget* leaving = window_.takeCentralWidget();
    leaving->setParent(&window_);
    leaving->hide();
    if (on) {
        classicCentre_ = leaving;
        window_.setCentralWidget(mapPane_);
        mapPane_->show();
        // Changing a widget's parent hides it in Qt, so the chart needs its own show once it sits
        // in the dock.
        chart_.hide();
        chart_.setParent(chartDock_);
        chartDock_->setWidget(&chart_);
        chart_.showAxisChoice(true);
        chart_.show();
        for (QDockWidget* d : window_.findChildren<QDockWidget*>()) {
            d->show();
        }
        statistics_.operators.collecting = true;
        operators_->refresh();
        // The plan's panes follow when the timer fires; the figures are filled at once.
        planChanged();
        refreshFigures();
        return;
    }
    for (QDockWidget* d : window_.findChildren<QDockWidget*>()) {
        d->hide();
    }
    // The dock lets go of the chart without deleting it. With the Qt::Window flag the chart is
    // again a window of its own, still owned by the main window, and stays hidden until something
    // shows it.
    chartDock_->setWidget(nullptr);
    chart_.showAxisChoice(false);
    chart_.setParent(&window_, Qt::Window);
    window_.setCentralWidget(classicCentre_);
    classicCentre_->show();
}

void SingleWindow::resetLayout() {
    window_.restoreState(firstState_);
    for (QDockWidget* d : window_.findChildren<QDockWidget*>()) {
        d->setFloating(false);
        d->show();
    }
    // Comes last, since the sizes are meant for docks that are shown and back in their places.
    fitDocks();
}

// Sizes are shares of the whole window, and Qt fits them to the docks' own limits. A window of
// 1500 by 1000 asks for a table 540 wide and 300 high, a truck dock 250 high, a chart 330 high,
// and 750 of width for each of the bottom two.
void SingleWindow::fitDocks() {
    const int w = window_.width();
    const int h = window_.height();
    QDockWidget* table = &dock("truckTableDock");
    QDockWidget* truck = &dock("truckDock");
    window_.resizeDocks({table}, {w * 36 / 100}, Qt::Horizontal);
    window_.resizeDocks({table, truck}, {h * 30 / 100, h * 25 / 100}, Qt::Vertical);
    window_.resizeDocks({chartDock_}, {h * 33 / 100}, Qt::Vertical);
    window_.resizeDocks({chartDock_, &dock("figuresDock")}, {w / 2, w / 2}, Qt::Horizontal);
}

void SingleWindow::showFigures() {
    statistics_.operators.collecting = true;
    dock("figuresDock").show();
    // Brings the dock to the front when it shares its place with others as a tab.
    dock("figuresDock").raise();
}

void SingleWindow::showChart() {
    chartDock_->show();
    chartDock_->raise();
}

void SingleWindow::planChanged() {
    if (shown_ && !timer_.isActive()) {
        timer_.start();
    }
}

void SingleWindow::statusChanged() {
    if (shown_ && !figuresTimer_.isActive()) {
        figuresTimer_.start();
    }
}

void SingleWindow::refreshFigures() {
    const std::vector<Figure> figures =
        runFigures(world_, status_.runningSeconds(), status_.rate(), status_.bestKnown());
    for (int row = 0; row < static_cast<int>(figures.size()); ++row) {
        figure(row).setText(QString::fromStdString(figures[static_cast<std::size_t>(row)].value));
    }
    // The labels above are always kept current, but the operator table is brought up to date only
    // while its dock can be seen.
    if (dock("figuresDock").isVisible()) {
        operators_->refresh();
    }
}

void SingleWindow::refresh() {
    // The model takes in the new rows first, because followPick maps the selected truck onto one
    // of them.
    tableModel_->refresh();
    dock("truckTableDock").setWindowTitle(QString("Trucks (%1)").arg(views_.table.rows().size()));
    followPick(views_.fleet.selected);
    const bool hasWorld = world_.getPopulations() != 0;
    hint_->setText(!hasWorld ? firstHint
                             : "This world packs without routes: the truck table and the picked "
                               "truck's view show its loads");
    mapCaption_->setText(
        hasWorld && views_.fleet.window.exists()
            ? QString::fromStdString(views_.fleet.caption(world_)) +
                  ". Hover a city for its truck and stop, click it to pick the truck; the wheel "
                  "zooms, a drag pans, a double-click shows all."
            : QString());
    refreshPlayback();
}

void SingleWindow::refreshPlayback() {
    TruckView& truck = views_.picked;
    const bool hasWorld = world_.getPopulations() != 0;
    // PACKING is tested only when there is a world; without either there is no load to describe,
    // and the slider is disabled and the text below it emptied.
    const bool hasPlan = hasWorld && world_.testFlags(flag::PACKING);
    dock("truckDock")
        .setWindowTitle(hasWorld ? QString("Truck %1").arg(truck.truckNumber)
                                 : QString("Picked truck"));
    truckCaption_->setText(hasPlan ? QString::fromStdString(truck.caption(world_)) +
                                         ". A drag turns the truck, the wheel zooms."
                           : hasWorld
                               ? QString("This world routes without packing: no load to show")
                               : QString("Pick a truck on the map or in the table"));
    // Without stops only the loading order can play; the choice comes back with them.
    const bool stopsKnown = truck.lastStop > 0;
    // Reset only when the mode really differs, so an ordinary refresh keeps the position. With
    // unloading chosen and lastStop at 0, playback turns to loading at position 0; once lastStop
    // is 3, it returns to unloading, again at 0.
    if (truck.playback.loading != (loadingChosen_ || !stopsKnown)) {
        truck.playback = {loadingChosen_ || !stopsKnown, 0};
    }
    // The setters below would otherwise call the handlers from makeTruckPane, which would take a
    // forced mode for the user's choice, move the position and enter this method again. Both
    // blocks end with the method.
    const QSignalBlocker quietMode(mode_);
    const QSignalBlocker quietSlider(slider_);
    mode_->setCurrentIndex(truck.playback.loading ? 1 : 0);
    mode_->setEnabled(stopsKnown);
    // The range goes first because a slider clamps its value to the range it has. A position of 12
    // with a new length of 8 puts the slider at 8.
    slider_->setRange(0, truck.playbackLength());
    slider_->setValue(std::min(truck.playback.position, truck.playbackLength()));
    slider_->setEnabled(hasPlan);
    playText_->setText(hasPlan ? QString::fromStdString(truck.playbackText()) : QString());
    truckWindow_->update();
}

void SingleWindow::pickRow(const QModelIndex& index) {
    // picking_ is true while followPick moves the current row itself; an invalid index means that
    // no row is current.
    if (picking_ || !index.isValid()) {
        return;
    }
    // The source row is the truck's index: if sorting puts truck 7 in the top row, a click there
    // maps row 0 to 7. A truck that is already selected isn't picked again.
    const int truck = sorted_->mapToSource(index).row();
    if (truck != views_.fleet.selected) {
        pick_(truck);
    }
}

void SingleWindow::followPick(int truck) {
    const QModelIndex source = tableModel_->index(truck, 0);
    const QModelIndex row = sorted_->mapFromSource(source);
    // A truck without a row leaves the table as it is, and a row that is already current isn't
    // scrolled to again, so the user's scrolling survives a refresh.
    if (row.isValid() && table_->currentIndex().row() != row.row()) {
        // setCurrentIndex calls pickRow before it returns, so the flag has to be up around it, or
        // following a pick would count as a new one.
        picking_ = true;
        table_->setCurrentIndex(row);
        table_->scrollTo(row);
        picking_ = false;
    }
    refreshPlayback();
}

} // namespace halvane
