/*
 * Builds a dialog's controls from a table of fields and writes them back through the same table.
 * Each control takes its field's id as object name and its start value from the Setup. Until OK
 * the edits live in the controls alone, so closing the dialog otherwise leaves the Setup as it
 * was.
 */
#include "shell/setup_dialog.h"

#include "params/setup.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <vector>

namespace halvane {

SetupDialog::SetupDialog(const QString& caption, Setup& setup, std::span<const SetupField> fields,
                         QWidget* owner)
    : ControlDialog(caption, owner), setup_(setup), fields_(fields) {}

void SetupDialog::addFrames(QBoxLayout& layout, std::span<const SetupFrame> frames) {
    for (std::size_t frame = 0; frame < frames.size(); ++frame) {
        auto* box = new QGroupBox(frames[frame].title, this);
        std::vector<const SetupField*> shown;
        for (const SetupField& field : fields_) {
            // A field names its frame by index into `frames`; within a frame the table's order is
            // kept.
            if (field.frame == static_cast<int>(frame)) {
                shown.push_back(&field);
            }
        }
        const bool numbersOnly = std::all_of(shown.begin(), shown.end(),
                                             [](const SetupField* f) { return f->isNumber(); });
        if (numbersOnly && !frames[frame].stretch) {
            auto* form = new QFormLayout(box);
            for (const SetupField* field : shown) {
                addNumber(*form, *field);
            }
        } else {
            auto* column = new QVBoxLayout(box);
            // The inner loop stops at the first check box and leaves it to the next outer pass.
            // Number, number, check, number thus gives a form of two rows, a check box and a form
            // of one row.
            for (auto f = shown.begin(); f != shown.end();) {
                if (!(*f)->isNumber()) {
                    addCheck(*column, **f++);
                    continue;
                }
                auto* form = new QFormLayout;
                for (; f != shown.end() && (*f)->isNumber(); ++f) {
                    addNumber(*form, **f);
                }
                column->addLayout(form);
            }
            if (frames[frame].stretch) {
                column->addStretch();
            }
        }
        layout.addWidget(box);
    }
}

void SetupDialog::addNumber(QFormLayout& form, const SetupField& field) {
    auto* edit = new QLineEdit(QString::number(field.get(setup_)), this);
    edit->setObjectName(QString::number(field.id));
    // The validator still lets unfinished text such as an empty field stand, so accept has to test
    // the numbers again.
    edit->setValidator(new QIntValidator(field.range.lowest, field.range.highest, edit));
    edit->setToolTip(field.tip +
                     QString(" (%1 to %2)").arg(field.range.lowest).arg(field.range.highest));
    // Decided once, from the flags the Setup holds while the dialog is built.
    if (field.needs != 0) {
        edit->setEnabled(setup_.testFlags(field.needs));
    }
    auto* text = new QLabel(field.label, this);
    text->setBuddy(edit);
    text->setToolTip(edit->toolTip());
    form.addRow(text, edit);
}

void SetupDialog::addCheck(QBoxLayout& layout, const SetupField& field) {
    auto* box = new QCheckBox(field.label, this);
    box->setObjectName(QString::number(field.id));
    box->setChecked(setup_.testFlags(field.mask));
    box->setToolTip(field.tip);
    layout.addWidget(box);
}

void SetupDialog::accept() {
    // Tested before the first store, so a number out of range leaves the dialog open and the whole
    // Setup unchanged.
    if (!numbersInRange()) {
        return;
    }
    for (const SetupField& field : fields_) {
        if (!field.isNumber()) {
            control<QCheckBox>(field.id)->isChecked() ? setup_.setFlags(field.mask)
                                                      : setup_.clearFlags(field.mask);
        } else if (const QLineEdit* edit = control<QLineEdit>(field.id); edit->isEnabled()) {
            field.set(setup_, edit->text());
        }
    }
    ControlDialog::accept();
}

} // namespace halvane
