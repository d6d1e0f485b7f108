/*
 * Shows messages in modal boxes and sets the busy cursor for the whole application. A busy frame
 * is shown at once, or merely noted while a batch is open and shown by endBatch(). At most one
 * override cursor is in place at a time, tracked by overriding_.
 */
#include "shell/qt_services.h"

#include "shell/pictures.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPixmap>

#include <cstdlib>

namespace halvane {

void QtServices::fatal(const std::string& message) {
    QMessageBox::critical(owner_, "Halvane", QString::fromStdString(message));
    std::exit(EXIT_FAILURE);
}

bool QtServices::warning(const std::string& text) {
    QMessageBox box(QMessageBox::Question, "Warning", QString::fromStdString(text),
                    QMessageBox::Ok | QMessageBox::Cancel, owner_);
    // Anything but OK counts as a refusal.
    return box.exec() == QMessageBox::Ok;
}

void QtServices::information(const std::string& text) {
    QMessageBox box(QMessageBox::Information, " ", QString::fromStdString(text), QMessageBox::Ok,
                    owner_);
    box.exec();
}

QCursor QtServices::busyCursor(int frame) {
    return QCursor(QPixmap(picture::busyCursorFile(frame)), hotSpot.x(), hotSpot.y());
}

void QtServices::endBatch() {
    // Must be cleared before the call below, which would otherwise just note the frame again.
    batching_ = false;
    if (pending_ >= 0) {
        showBusyFrame(pending_);
        pending_ = -1;
    }
}

void QtServices::showBusyFrame(int frame) {
    if (batching_) {
        pending_ = frame;
        return;
    }
    if (!frames_) {
        frames_.emplace();
        for (int f = 0; f < busyFrames; ++f) {
            (*frames_)[f] = busyCursor(f);
        }
    }
    // Qt keeps override cursors on a stack. Only the first frame pushes one and later frames
    // replace it, so a single restore brings the normal cursor back.
    if (overriding_) {
        QGuiApplication::changeOverrideCursor((*frames_)[frame]);
    } else {
        QGuiApplication::setOverrideCursor((*frames_)[frame]);
        overriding_ = true;
    }
}

void QtServices::showNormalCursor() {
    // Drops a noted frame, or endBatch() would bring the busy cursor back.
    pending_ = -1;
    if (overriding_) {
        QGuiApplication::restoreOverrideCursor();
        overriding_ = false;
    }
}

} // namespace halvane
