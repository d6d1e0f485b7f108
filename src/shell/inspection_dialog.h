#pragma once

#include "views/inspection.h"

#include <QDialog>

namespace halvane {

class ViewSet;
class WindowSystem;

// "View Packing" (template 84): "More" and "Less" show more or fewer of the
// best plan's packs in the truck views; "Schalter" closes it with 0.
class InspectionDialog : public QDialog {
public:
    InspectionDialog(const Individual& best, ViewSet& views, WindowSystem& windows, QWidget* owner);

private:
    // The caption counts the packs taken away.
    void showCaption();

    PackingInspection inspection_;
};

} // namespace halvane
