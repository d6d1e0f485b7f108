#pragma once

#include <QWidget>

namespace halvane {

class DrawingObjects;
class Statistics;
class World;

// The main window's client area: the status lines of the run.
class StatusArea : public QWidget {
public:
    StatusArea(const World& world, const Statistics& statistics, const DrawingObjects& objects,
               QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    // A line's tooltip says what its figures mean.
    bool event(QEvent* event) override;

private:
    const World& world_;
    const Statistics& statistics_;
    const DrawingObjects& objects_;
    int charWidth_;
    int lineHeight_;
};

} // namespace halvane
