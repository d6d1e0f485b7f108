#pragma once

#include "services/services.h"

#include <QCursor>
#include <QPointer>
#include <QWidget>

#include <array>
#include <optional>

namespace halvane {

// The services on the desktop: message boxes owned by the main window and the
// animated hourglass as the application's cursor.
class QtServices : public Services {
public:
    static constexpr QPoint hotSpot{9, 14};

    // The window that owns the message boxes once it exists.
    void setOwner(QWidget* owner) { owner_ = owner; }

    // A critical box, then the program ends with a failure status.
    [[noreturn]] void fatal(const std::string& message) override;
    bool warning(const std::string& text) override;
    void information(const std::string& text) override;

    // Busy frame 0..10: cursor resources 59..69.
    static QCursor busyCursor(int frame);

    // Between these, busy ticks only note their frame and the end shows the
    // last one: each cursor change waits for the window system, and a run
    // ticks hundreds of times a generation.
    void beginBatch() { batching_ = true; }
    void endBatch();

protected:
    void showBusyFrame(int frame) override;
    void showNormalCursor() override;

private:
    QPointer<QWidget> owner_;
    // Loaded on first use.
    std::optional<std::array<QCursor, busyFrames>> frames_;
    bool overriding_ = false;
    bool batching_ = false;
    int pending_ = -1; // the frame a batch noted, or none
};

} // namespace halvane
