/*
 * Builds the About box from top to bottom: the picture beside the subject, a line, a sentence on
 * the program, the table of keys and the OK button. The constructor does all the work, and the
 * widgets and layouts belong to their Qt parents, so nothing is deleted by hand.
 */
#include "shell/about_dialog.h"

#include "shell/pictures.h"
#include "shell/shortcuts.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace halvane {

AboutDialog::AboutDialog(QWidget* owner) : ControlDialog("Halvane", owner) {
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    const QPixmap picture(picture::about.file);
    auto* pictureButton = new QPushButton(this);
    pictureButton->setObjectName("600");
    pictureButton->setIcon(picture);
    // Without this the button would scale the picture down to the style's usual icon size.
    pictureButton->setIconSize(picture.size());
    pictureButton->setFlat(true);
    top->addWidget(pictureButton);

    auto* subject = new QGroupBox(this);
    auto* texts = new QVBoxLayout(subject);
    texts->addWidget(new QLabel("<b>Halvane</b>", this));
    texts->addWidget(new QLabel("Genetic algorithms for travelling salesmen\n"
                                "and three-dimensional packing:\n"
                                "one to four trucks, up to 128 cities,\n"
                                "one box for every city.",
                                this));
    top->addWidget(subject);
    layout->addLayout(top);

    auto* separator = new QFrame(this);
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    layout->addWidget(separator);
    layout->addWidget(new QLabel("A workbench for evolving routes and loads, written in C++ "
                                 "with Qt for the desktop.",
                                 this));

    auto* keys = new QGroupBox("Keys", this);
    auto* grid = new QGridLayout(keys);
    int row = 0;
    for (const Shortcut& s : commandShortcuts()) {
        grid->addWidget(new QLabel(s.keys, this), row, 0);
        grid->addWidget(new QLabel(s.meaning, this), row, 1);
        ++row;
    }
    // row now stands one past the last shortcut, so the threads entry becomes the final line of
    // the table; with 12 shortcuts in rows 0 to 11 it lands in row 12.
    grid->addWidget(new QLabel(threadsKeys, this), row, 0);
    grid->addWidget(new QLabel(threadsMeaning, this), row, 1);
    layout->addWidget(keys);

    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("1");
    // Enter presses this button.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addStretch();
    buttons->addWidget(ok);
    layout->addLayout(buttons);
}

// Qt calls reject() for Escape and for the window's close button, so sending it on to accept()
// gives every way out the same result.
void AboutDialog::reject() {
    accept();
}

} // namespace halvane
