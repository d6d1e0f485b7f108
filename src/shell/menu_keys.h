#pragma once

#include <QObject>

class QMainWindow;

namespace halvane {

// Opens the main window's menus by their mnemonics (Alt+W, ...) from every
// other window of the workbench, where the menu bar's own keys do not reach:
// the main window comes to the front with the menu open.
class MenuKeys : public QObject {
public:
    explicit MenuKeys(QMainWindow& window);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMainWindow& window_;
};

} // namespace halvane
