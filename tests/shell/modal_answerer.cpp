/*
 * Closes an open modal window as a user would: a message box through one of its buttons, another
 * dialog through its accept or reject slot.
 */
#include "modal_answerer.h"

#include <QDialog>
#include <QMessageBox>
#include <QPushButton>

namespace halvane::test {

void acceptModal(QWidget& modal) {
    // QMessageBox derives from QDialog, so it has to be tried first.
    if (auto* box = qobject_cast<QMessageBox*>(&modal)) {
        box->button(QMessageBox::Ok)->click();
    } else if (auto* dialog = qobject_cast<QDialog*>(&modal)) {
        dialog->accept();
    }
}

void rejectModal(QWidget& modal) {
    if (auto* box = qobject_cast<QMessageBox*>(&modal)) {
        box->button(QMessageBox::Cancel)->click();
    } else if (auto* dialog = qobject_cast<QDialog*>(&modal)) {
        dialog->reject();
    }
}

} // namespace halvane::test
