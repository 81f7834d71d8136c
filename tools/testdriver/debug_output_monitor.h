// Receives every OutputDebugString of the session through the system's monitor buffer
// (DBWIN_BUFFER), the channel the system uses when no debugger is attached.
//
// A thread of its own empties the buffer at once: a writer waits until the buffer is free, so
// the runtime must never wait while the driver is busy with it (sending it a message, say).
#pragma once

#include <windows.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "driver_handles.h"

namespace tandel::testdriver {

// A moment as the monitor stamps the lines' arrival.
LONGLONG MonitorClockNow();

class DebugOutputMonitor {
public:
    DebugOutputMonitor() = default;
    ~DebugOutputMonitor();
    DebugOutputMonitor(const DebugOutputMonitor&) = delete;
    DebugOutputMonitor& operator=(const DebugOutputMonitor&) = delete;

    // False with a description in `error` when another monitor already owns the buffer.
    bool Open(std::string& error);

    // Returns once no line is being written into the buffer (or after `timeoutMs`), so that every
    // line written before this call can be taken with Next; the result is that moment (from
    // MonitorClockNow), later than the arrival of every such line.
    LONGLONG WaitWhileLineInBuffer(DWORD timeoutMs);

    // Waits up to `timeoutMs` for the next line; false when none came.
    bool Next(DWORD timeoutMs, DWORD& processId, std::string& text);
    // The next line if it arrived before `moment` (from MonitorClockNow); false otherwise.
    bool NextBefore(LONGLONG moment, DWORD& processId, std::string& text);

private:
    struct Line {
        DWORD processId;
        std::string text;
        LONGLONG arrival;
    };

    void ReadBuffer();
    // Moves the first line out; the lock is held.
    void TakeFront(DWORD& processId, std::string& text);

    UniqueKernelHandle bufferReady_;
    UniqueKernelHandle dataReady_;
    UniqueKernelHandle mapping_;
    UniqueMappedView view_;
    std::mutex linesLock_;
    std::condition_variable lineArrived_;
    std::deque<Line> lines_;
    std::atomic<bool> stopping_{false};
    std::thread reader_;
};

}  // namespace tandel::testdriver
