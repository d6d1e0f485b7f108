#pragma once

#include <QDialog>

#include <cstdint>

class QBoxLayout;

namespace halvane {

// What an edit field holds as an unsigned 16-bit decimal number; anything
// else reads as 0.
uint16_t readNumber(const QString& text);
// The same for a signed 16-bit parameter: numbers beyond its range read as its largest value.
int16_t readSigned(const QString& text);

// A modal dialog whose controls are known by their numbers (object names).
// Button 1 (OK) ends it with 1, button 2 (Cancel) with 0.
class ControlDialog : public QDialog {
public:
    ControlDialog(const QString& caption, QWidget* owner);

    template <class T> T* control(int id) const { return findChild<T*>(QString::number(id)); }

protected:
    // True when every enabled number field holds a number in its range;
    // otherwise a message names the first that does not, and it gets the focus.
    bool numbersInRange();
    // OK and Cancel in a row at the bottom of the layout.
    void addOkCancel(QBoxLayout& layout);
};

} // namespace halvane
