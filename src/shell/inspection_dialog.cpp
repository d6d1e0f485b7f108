/*
 * Lays out a small fixed-size dialog in font-relative units and connects its buttons to a packing
 * inspection. More and Less first let the inspection change the views and then refresh the title
 * from its caption, so the title matches the state just shown.
 */
#include "shell/inspection_dialog.h"

#include <QFontMetrics>
#include <QMainWindow>
#include <QPushButton>

namespace halvane {

namespace {

// Dialog units: a quarter of the average character width across, an eighth
// of the character height down.
class DialogUnits {
public:
    explicit DialogUnits(const QFontMetrics& metrics)
        : x_(metrics.averageCharWidth()), y_(metrics.height()) {}

    QRect rect(int x, int y, int width, int height) const {
        // Multiplied before dividing to keep precision: with a character width of 7, x = 18 gives
        // 126 / 4 = 31, while dividing first would give 28.
        return {x * x_ / 4, y * y_ / 8, width * x_ / 4, height * y_ / 8};
    }

private:
    int x_;
    int y_;
};

// Dialogs are placed from the top left of their owner's client area, which
// in a main window lies below the menu bar.
const QWidget& clientArea(const QWidget& owner) {
    const auto* main = qobject_cast<const QMainWindow*>(&owner);
    // A main window that has no central widget yet is measured from its own corner.
    return main != nullptr && main->centralWidget() != nullptr ? *main->centralWidget() : owner;
}

} // namespace

InspectionDialog::InspectionDialog(const Individual& best, ViewSet& views, WindowSystem& windows,
                                   QWidget* owner)
    : QDialog(owner), inspection_(best) {
    setModal(true);
    const DialogUnits units(fontMetrics());
    const QRect frame = units.rect(18, 18, 148, 37);
    setFixedSize(frame.size());
    if (owner != nullptr) {
        // The frame's corner is relative to the owner, while a top-level window is moved in screen
        // coordinates. Without an owner the placement is left to Qt.
        move(clientArea(*owner).mapToGlobal(frame.topLeft()));
    }
    const auto button = [&](int id, const char* text, int x) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::number(id));
        b->setGeometry(units.rect(x, 10, 32, 20));
        // Keeps Enter from pressing one of the buttons, as dialogs otherwise make their push
        // buttons auto-default.
        b->setAutoDefault(false);
        return b;
    };
    QPushButton* more = button(82, "More", 10);
    QPushButton* less = button(83, "Less", 50);
    QPushButton* close = button(2, "Schalter", 105);
    more->setToolTip("Put back the next pack in the loading order");
    less->setToolTip("Take away the last pack shown in the loading order");
    // The views and the window system are captured by reference, so both must outlive the dialog.
    connect(more, &QPushButton::clicked, this, [this, &views, &windows] {
        inspection_.more(views, windows);
        showCaption();
    });
    connect(less, &QPushButton::clicked, this, [this, &views, &windows] {
        inspection_.less(views, windows);
        showCaption();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    showCaption();
}

void InspectionDialog::showCaption() {
    setWindowTitle(QString::fromStdString(inspection_.caption()));
}

} // namespace halvane
