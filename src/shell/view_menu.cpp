/*
 * Builds a menu of checkable drawing options plus a reset entry, and carries each change to the
 * views. A toggled entry writes its own field in options_, hands the whole set to the ViewSet and
 * then has the view windows repainted. Whether the by-stop entry can be used changes only in
 * follow(), which therefore has to run again when the world's routing or packing flag changes.
 */
#include "shell/view_menu.h"

#include "world/world.h"

namespace halvane {

ViewMenu::ViewMenu(ViewSet& views, WindowSystem& windows, QWidget* parent)
    : QMenu("&View", parent), views_(views), windows_(windows) {
    option("Mark the &Depot", "markDepot", markDepotKeys, &ViewOptions::markDepot)
        ->setToolTip("Route views: the depot as a red square");
    option("Truck &Outline", "truckOutline", outlineKeys, &ViewOptions::truckOutline)
        ->setToolTip("Truck views: the truck's edges as a wireframe");
    byStop_ = option("Boxes by &Stop", "boxesByStop", byStopKeys, &ViewOptions::boxesByStop);
    byStop_->setToolTip("Truck views: each box in the colour of its city's stop on the route, "
                        "blue for the first stop to red for the last");
    addSeparator();
    QAction* reset = addAction("&Reset Zoom and Turn");
    reset->setObjectName("resetZoom");
    reset->setShortcut(QKeySequence(resetKeys));
    // The application-wide context lets the keys work while one of the separate view windows is
    // active.
    reset->setShortcutContext(Qt::ApplicationShortcut);
    connect(reset, &QAction::triggered, this, [this] {
        views_.resetZoom();
        repaintViews();
    });
    setToolTipsVisible(true);
}

QAction* ViewMenu::option(const char* text, const char* name, const char* keys,
                          bool ViewOptions::*field) {
    QAction* action = addAction(text);
    action->setObjectName(name);
    action->setCheckable(true);
    action->setShortcut(QKeySequence(keys));
    action->setShortcutContext(Qt::ApplicationShortcut);
    // The captured member pointer lets one handler body serve all the options.
    connect(action, &QAction::toggled, this, [this, field](bool on) {
        options_.*field = on;
        views_.setOptions(options_);
        repaintViews();
    });
    return action;
}

void ViewMenu::follow(const World& world) {
    // Disabling the entry leaves its check mark and options_.boxesByStop as they are, so the
    // choice still holds when the entry is enabled again.
    byStop_->setEnabled(world.testFlags(flag::ROUTING) && world.testFlags(flag::PACKING));
}

void ViewMenu::repaintViews() {
    for (int i = 0; i < ViewSet::count; ++i) {
        views_.routes[i].window.repaint(windows_);
        views_.trucks[i].window.repaint(windows_);
    }
}

} // namespace halvane
