// Receives every OutputDebugString of the session through the system's monitor buffer
// (DBWIN_BUFFER), the channel the system uses when no debugger is attached.
#pragma once

#include <windows.h>

#include <string>

#include "driver_handles.h"

namespace tandel::testdriver {

class DebugOutputMonitor {
public:
    // False with a description in `error` when another monitor already owns the buffer.
    bool Open(std::string& error);

    // Waits up to `timeoutMs` for the next line; false when none came.
    bool Next(DWORD timeoutMs, DWORD& processId, std::string& text);

private:
    UniqueKernelHandle bufferReady_;
    UniqueKernelHandle dataReady_;
    UniqueKernelHandle mapping_;
    UniqueMappedView view_;
};

}  // namespace tandel::testdriver
