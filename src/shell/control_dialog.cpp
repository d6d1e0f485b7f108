/*
 * Reads and checks the number fields of the modal dialogs and gives them their OK and Cancel
 * buttons. numbersInRange relies on the QIntValidator set on each field and on a label that is its
 * buddy.
 */
#include "shell/control_dialog.h"

#include <QBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

namespace halvane {

// After trimming only the digits 0 to 9 pass, so "-1" and "+5" give 0. 65535 is kept, 65536 gives
// 0.
uint16_t readNumber(const QString& text) {
    const QString digits = text.trimmed();
    if (digits.isEmpty() ||
        !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= '0' && c <= '9'; })) {
        return 0;
    }
    bool ok = false;
    const uint value = digits.toUInt(&ok);
    return ok && value <= 0xFFFF ? static_cast<uint16_t>(value) : 0;
}

int16_t readSigned(const QString& text) {
    // 40000 fits 16 bits unsigned but not signed, and becomes 32767.
    return static_cast<int16_t>(std::min<uint16_t>(readNumber(text), 0x7FFF));
}

ControlDialog::ControlDialog(const QString& caption, QWidget* owner) : QDialog(owner) {
    setWindowTitle(caption);
    setModal(true);
}

bool ControlDialog::numbersInRange() {
    for (QLineEdit* edit : findChildren<QLineEdit*>()) {
        const auto* range = qobject_cast<const QIntValidator*>(edit->validator());
        // Fields without an integer validator and disabled fields are not checked.
        if (range == nullptr || !edit->isEnabled() || edit->hasAcceptableInput()) {
            continue;
        }
        QString name;
        for (const QLabel* text : findChildren<QLabel*>()) {
            if (text->buddy() == edit) {
                name = text->text().remove('&');
            }
        }
        // The typed text is filled in last, so a "%1" inside it is not taken for a place to fill.
        QMessageBox::warning(this, windowTitle(),
                             QString("%1 takes a whole number from %2 to %3, not '%4'")
                                 .arg(name)
                                 .arg(range->bottom())
                                 .arg(range->top())
                                 .arg(edit->text()));
        edit->setFocus();
        edit->selectAll();
        return false;
    }
    return true;
}

void ControlDialog::addOkCancel(QBoxLayout& layout) {
    auto* row = new QHBoxLayout;
    auto* ok = new QPushButton("OK", this);
    // control(1) and control(2) find the buttons by these names.
    ok->setObjectName("1");
    ok->setDefault(true);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("2");
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    layout.addLayout(row);
}

} // namespace halvane
