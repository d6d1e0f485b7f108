/*
 * Watches the key presses of the whole application and turns an Alt mnemonic pressed in another
 * window into an open menu of the main window.
 */
#include "shell/menu_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenuBar>

namespace halvane {

namespace {

// The menu bar holding the popup with the mnemonic: the main bar or the one in its corner.
QAction* popupFor(QMenuBar& bar, const QKeySequence& keys, QMenuBar*& owner) {
    const auto search = [&keys, &owner](QMenuBar* menus) -> QAction* {
        for (QAction* action : menus->actions()) {
            // The mnemonic of "&World" is Alt+W; a disabled popup is passed over.
            if (action->isEnabled() && QKeySequence::mnemonic(action->text()) == keys) {
                owner = menus;
                return action;
            }
        }
        return nullptr;
    };
    if (QAction* found = search(&bar)) {
        return found;
    }
    auto* corner = qobject_cast<QMenuBar*>(bar.cornerWidget(Qt::TopRightCorner));
    return corner != nullptr ? search(corner) : nullptr;
}

} // namespace

MenuKeys::MenuKeys(QMainWindow& window) : QObject(&window), window_(window) {
    qApp->installEventFilter(this);
}

bool MenuKeys::eventFilter(QObject* watched, QEvent* event) {
    // An open dialog or popup menu keeps its own keys.
    if (event->type() != QEvent::KeyPress || QApplication::activeModalWidget() != nullptr ||
        QApplication::activePopupWidget() != nullptr) {
        return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    const auto* key = static_cast<QKeyEvent*>(event);
    // The main window's own keys are left to Qt, and Alt must be the only modifier.
    if (widget == nullptr || widget->window() == &window_ || key->modifiers() != Qt::AltModifier) {
        return false;
    }
    QMenuBar* owner = nullptr;
    QAction* popup = popupFor(*window_.menuBar(), QKeySequence(key->keyCombination()), owner);
    if (popup == nullptr) {
        return false;
    }
    // The window is activated before the menu opens, so that the menu's keys go to it.
    window_.raise();
    window_.activateWindow();
    owner->setActiveAction(popup);
    // Stops the key here, so the view does not get it as well.
    return true;
}

} // namespace halvane
