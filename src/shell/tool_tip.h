#pragma once

#include <QHelpEvent>
#include <QString>
#include <QToolTip>
#include <QWidget>

namespace halvane {

// Answers a widget's tooltip event with `text` at the pointer, or hides the
// tooltip where there is no text.
inline bool answerToolTip(QWidget& widget, QHelpEvent& help, const QString& text) {
    if (text.isEmpty()) {
        QToolTip::hideText();
        help.ignore();
    } else {
        QToolTip::showText(help.globalPos(), text, &widget);
    }
    return true;
}

} // namespace halvane
