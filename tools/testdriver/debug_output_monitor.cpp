// Receives every OutputDebugString of the session through the system's monitor buffer.
#include "debug_output_monitor.h"

#include <cstring>

namespace tandel::testdriver {
namespace {

constexpr DWORD kBufferSize = 4096;

}  // namespace

bool DebugOutputMonitor::Open(std::string& error) {
    bufferReady_.Reset(CreateEventW(nullptr, FALSE, FALSE, L"DBWIN_BUFFER_READY"));
    const bool anotherMonitor = GetLastError() == ERROR_ALREADY_EXISTS;
    dataReady_.Reset(CreateEventW(nullptr, FALSE, FALSE, L"DBWIN_DATA_READY"));
    mapping_.Reset(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kBufferSize, L"DBWIN_BUFFER"));
    if (!bufferReady_ || !dataReady_ || !mapping_ || anotherMonitor) {
        error = "cannot own the debug output buffer (another monitor runs in this Wine session?)";
        return false;
    }
    view_.Reset(MapViewOfFile(mapping_.Get(), FILE_MAP_READ, 0, 0, kBufferSize));
    if (!view_) {
        error = "cannot map the debug output buffer";
        return false;
    }
    SetEvent(bufferReady_.Get());
    return true;
}

bool DebugOutputMonitor::Next(DWORD timeoutMs, DWORD& processId, std::string& text) {
    if (WaitForSingleObject(dataReady_.Get(), timeoutMs) != WAIT_OBJECT_0) return false;
    const char* buffer = static_cast<const char*>(view_.Get());
    std::memcpy(&processId, buffer, sizeof processId);
    const char* bytes = buffer + sizeof processId;
    text.assign(bytes, strnlen(bytes, kBufferSize - sizeof processId));
    // The writer waits for this before it sends the next line, so lines arrive in order.
    SetEvent(bufferReady_.Get());
    return true;
}

}  // namespace tandel::testdriver
