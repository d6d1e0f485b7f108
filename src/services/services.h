#pragma once

#include "services/replacing_file.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace halvane {

// The platform services the core uses instead of the platform itself: the
// fatal exit, the two message boxes, the single file channel and the busy
// cursor. The workbench shows boxes and cursors; the batch runner and the
// tests supply their own.
class Services {
public:
    static constexpr int busyFrames = 11;

    virtual ~Services();

    [[noreturn]] virtual void fatal(const std::string& message) = 0;
    // Caption "Warning", OK and Cancel; true when the user chose OK.
    virtual bool warning(const std::string& text) = 0;
    // Caption " ", OK.
    virtual void information(const std::string& text) = 0;

    // The one file channel: at most one file is open at a time. Opening a
    // file abandons a write that was not closed; a directory does not open.
    // Opening never waits, not even for a FIFO's writer: a pipe, a FIFO or a
    // terminal is waited for in read().
    bool openRead(const std::string& name);
    // A created file replaces the file of that name only when close()
    // succeeds; until then, and after any failure, the old file stays.
    bool create(const std::string& name);
    // 0 without an open file; otherwise the length when it is above 1, else 0.
    int32_t size();
    // Bytes read, 0 at the end of the file or when reading stopped.
    std::size_t read(void* buffer, std::size_t count);
    std::size_t write(const void* buffer, std::size_t count);
    // 0 on success; nonzero when a created file could not be written whole.
    int close();

    // A read that has to wait for data (from a pipe, a FIFO or a terminal)
    // gives up once `descriptor` turns readable, and so does every later one
    // of that file; -1, the default, waits for as long as it takes. A regular
    // file is always read to its end.
    void stopReadingOn(int descriptor) { stopDescriptor_ = descriptor; }
    // Whether the file open for reading gave up that way.
    bool readStopped() const { return readStopped_; }

    void beginBusy();
    void stepBusy();
    void endBusy();
    int busyDepth() const { return depth_; }
    int busyFrame() const { return frame_; }

protected:
    // Shows busy frame 0..10, or the normal cursor.
    virtual void showBusyFrame(int frame) = 0;
    virtual void showNormalCursor() = 0;

private:
    void abandon();
    // Waits until the file open for reading has data or its end; false when
    // the stop descriptor turned readable first.
    bool awaitData();

    int reading_ = -1;   // the descriptor of the file open for reading
    bool waits_ = false; // whether reading_ may have to wait for data
    bool readStopped_ = false;
    int stopDescriptor_ = -1;
    ReplacingFile writing_;
    int depth_ = 0;
    int frame_ = 0;
};

} // namespace halvane
