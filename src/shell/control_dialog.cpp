/*
 * Builds dialogs from numbered controls and reads their contents back as 16-bit values. The add
 * functions store each number as the control's object name, and the readers find the control again
 * through that name, so ids must be unique among controls of one type. Range checking is a
 * separate step: numbersInRange reports the first bad field, while the readers themselves turn
 * unusable text into 0.
 */
#include "shell/control_dialog.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFormLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

namespace halvane {

uint16_t readNumber(const QString& text) {
    const QString digits = text.trimmed();
    // Only plain digits pass, so "-5", "+5" and "1 000" all read as 0; blanks around the number
    // are trimmed first.
    if (digits.isEmpty() ||
        !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= '0' && c <= '9'; })) {
        return 0;
    }
    bool ok = false;
    const uint value = digits.toUInt(&ok);
    // Checked before the cast, which would wrap 65537 to 1; here it gives 0, as does a number too
    // long for toUInt.
    return ok && value <= 0xFFFF ? static_cast<uint16_t>(value) : 0;
}

int16_t readSigned(const QString& text) {
    // Capped before the cast, so 40000 becomes 32767 and not a negative number.
    return static_cast<int16_t>(std::min<uint16_t>(readNumber(text), 0x7FFF));
}

ControlDialog::ControlDialog(const QString& caption, QWidget* owner) : QDialog(owner) {
    setWindowTitle(caption);
    setModal(true);
}

void ControlDialog::addNumber(QFormLayout& form, int id, const QString& label, unsigned value,
                              int lowest, int highest, const QString& tip) {
    auto* edit = new QLineEdit(QString::number(value), this);
    edit->setObjectName(QString::number(id));
    // The validator alone does not guarantee a valid number: an empty or half-typed entry can
    // remain in the field, which numbersInRange catches later.
    edit->setValidator(new QIntValidator(lowest, highest, edit));
    edit->setToolTip(tip + QString(" (%1 to %2)").arg(lowest).arg(highest));
    auto* text = new QLabel(label, this);
    text->setBuddy(edit);
    text->setToolTip(edit->toolTip());
    form.addRow(text, edit);
}

void ControlDialog::addCheck(QBoxLayout& layout, int id, const QString& label, bool isChecked,
                             const QString& tip) {
    auto* box = new QCheckBox(label, this);
    box->setObjectName(QString::number(id));
    box->setChecked(isChecked);
    box->setToolTip(tip);
    layout.addWidget(box);
}

bool ControlDialog::numbersInRange() {
    for (QLineEdit* edit : findChildren<QLineEdit*>()) {
        const auto* range = qobject_cast<const QIntValidator*>(edit->validator());
        // Fields without an integer range and disabled fields are left out, so a greyed-out entry
        // cannot block the dialog.
        if (range == nullptr || !edit->isEnabled() || edit->hasAcceptableInput()) {
            continue;
        }
        QString name;
        // The buddy link set in addNumber leads from the field back to its label; the '&' that
        // marks the shortcut key is dropped from the message.
        for (const QLabel* text : findChildren<QLabel*>()) {
            if (text->buddy() == edit) {
                name = text->text().remove('&');
            }
        }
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

uint16_t ControlDialog::number(int id) const {
    // The id must belong to a line edit of this dialog, because the found pointer is used
    // directly.
    return readNumber(control<QLineEdit>(id)->text());
}

int16_t ControlDialog::signedNumber(int id) const {
    return readSigned(control<QLineEdit>(id)->text());
}

bool ControlDialog::checked(int id) const {
    return control<QCheckBox>(id)->isChecked();
}

} // namespace halvane
