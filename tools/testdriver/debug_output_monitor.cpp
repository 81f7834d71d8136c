// Receives every OutputDebugString of the session through the system's monitor buffer.
#include "debug_output_monitor.h"

#include <chrono>
#include <cstring>

namespace tandel::testdriver {
namespace {

constexpr DWORD kBufferSize = 4096;
// How often the reader looks whether the driver is ending.
constexpr DWORD kStopCheckMs = 50;

}  // namespace

LONGLONG MonitorClockNow() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

DebugOutputMonitor::~DebugOutputMonitor() {
    stopping_ = true;
    if (reader_.joinable()) reader_.join();
}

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
    reader_ = std::thread([this] { ReadBuffer(); });
    return true;
}

void DebugOutputMonitor::ReadBuffer() {
    while (!stopping_) {
        if (WaitForSingleObject(dataReady_.Get(), kStopCheckMs) != WAIT_OBJECT_0) continue;
        const char* buffer = static_cast<const char*>(view_.Get());
        Line line{};
        std::memcpy(&line.processId, buffer, sizeof line.processId);
        const char* bytes = buffer + sizeof line.processId;
        line.text.assign(bytes, strnlen(bytes, kBufferSize - sizeof line.processId));
        line.arrival = MonitorClockNow();
        {
            const std::lock_guard<std::mutex> guard(linesLock_);
            lines_.push_back(std::move(line));
        }
        lineArrived_.notify_one();
        // The writer waits for this before it writes the next line, so lines arrive in order; and
        // only queued lines free the buffer, which is what WaitWhileLineInBuffer relies on.
        SetEvent(bufferReady_.Get());
    }
}

LONGLONG DebugOutputMonitor::WaitWhileLineInBuffer(DWORD timeoutMs) {
    // A free buffer keeps its ready event set; taking it for a moment tells without losing it.
    // Waiting on the event itself, not polling, sees the buffer free before a writer that was
    // waiting for it can put a further line in.
    const bool taken = WaitForSingleObject(bufferReady_.Get(), timeoutMs) == WAIT_OBJECT_0;
    const LONGLONG moment = MonitorClockNow();
    if (taken) SetEvent(bufferReady_.Get());
    return moment;
}

bool DebugOutputMonitor::Next(DWORD timeoutMs, DWORD& processId, std::string& text) {
    std::unique_lock<std::mutex> guard(linesLock_);
    if (!lineArrived_.wait_for(guard, std::chrono::milliseconds(timeoutMs), [this] { return !lines_.empty(); }))
        return false;
    TakeFront(processId, text);
    return true;
}

bool DebugOutputMonitor::NextBefore(LONGLONG moment, DWORD& processId, std::string& text) {
    const std::lock_guard<std::mutex> guard(linesLock_);
    if (lines_.empty() || lines_.front().arrival >= moment) return false;
    TakeFront(processId, text);
    return true;
}

void DebugOutputMonitor::TakeFront(DWORD& processId, std::string& text) {
    processId = lines_.front().processId;
    text = std::move(lines_.front().text);
    lines_.pop_front();
}

}  // namespace tandel::testdriver
