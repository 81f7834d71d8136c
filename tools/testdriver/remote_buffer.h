// Memory shared with the runtime's process, for the messages of common controls that carry a
// pointer: the runtime's control reads and writes the record at its own address of the block
// while the driver fills and reads it at its address. (Under the emulated Wine the driver
// cannot write or read another process's memory directly; a section mapped into both can.)
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "driver_handles.h"
#include "window_queries.h"

namespace tandel::testdriver {

class RemoteBuffer {
public:
    // Room for a record at the start and a text behind it.
    static constexpr size_t kSize = 0x10000;
    static constexpr size_t kTextOffset = 0x1000;
    static constexpr size_t kTextSize = kSize - kTextOffset;

    explicit RemoteBuffer(HANDLE process) : process_(process) {}
    ~RemoteBuffer();
    RemoteBuffer(const RemoteBuffer&) = delete;
    RemoteBuffer& operator=(const RemoteBuffer&) = delete;

    // Maps the block into the process (the first time); false when the system refuses. The
    // runtime maps it when its thread next waits: it must be taking messages.
    bool Attach();

    // The runtime's address of a place in the block.
    uintptr_t Remote(size_t offset = 0) const { return remote_ + offset; }
    LPARAM RemoteParam(size_t offset = 0) const { return LPARAM(Remote(offset)); }
    char* Local(size_t offset = 0) const {
        return static_cast<char*>(const_cast<void*>(localView_.Get())) + offset;
    }

    // Sends `message` with the record copied to the start of the block as its lParam and
    // copies it back with what the control wrote.
    template <class Record>
    LRESULT SendRecord(HWND window, UINT message, WPARAM wParam, Record& record) {
        std::memcpy(Local(), &record, sizeof record);
        const LRESULT result = SendWithTimeout(window, message, wParam, RemoteParam());
        std::memcpy(&record, Local(), sizeof record);
        return result;
    }
    // The zero-terminated Windows-1252 text a control wrote at kTextOffset, as UTF-8.
    std::string TextWritten() const;
    // Empties the text area, so that a control that writes nothing leaves an empty text.
    void ClearText() const { *Local(kTextOffset) = '\0'; }

private:
    HANDLE process_;
    UniqueKernelHandle section_;
    UniqueMappedView localView_;
    uintptr_t remote_ = 0;
};

}  // namespace tandel::testdriver
