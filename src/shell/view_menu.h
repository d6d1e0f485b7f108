#pragma once

#include "views/view_set.h"

#include <QMenu>

namespace halvane {

class World;
class WindowSystem;

// The View menu: what the route and truck views draw besides their standard
// pictures, and the return to those pictures. Every option starts off.
class ViewMenu : public QMenu {
public:
    ViewMenu(ViewSet& views, WindowSystem& windows, QWidget* parent);

    // "Boxes by Stop" needs stops: a world that routes and packs.
    void follow(const World& world);

    // The keys, as the menu and docs/workbench.md show them.
    static constexpr const char* markDepotKeys = "Ctrl+Shift+D";
    static constexpr const char* outlineKeys = "Ctrl+Shift+O";
    static constexpr const char* byStopKeys = "Ctrl+Shift+S";
    static constexpr const char* resetKeys = "Ctrl+Shift+Home";

private:
    QAction* option(const char* text, const char* name, const char* keys, bool ViewOptions::*field);
    void repaintViews();

    ViewSet& views_;
    WindowSystem& windows_;
    ViewOptions options_;
    QAction* byStop_ = nullptr;
};

} // namespace halvane
