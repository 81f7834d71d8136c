// The MIDI mapper as an output the player owns, and waiting against the system tick count.
#pragma once

#include <windows.h>

#include <cstdint>

namespace tandel {

class MidiOutput {
public:
    MidiOutput() = default;
    ~MidiOutput() { Close(); }
    MidiOutput(const MidiOutput&) = delete;
    MidiOutput& operator=(const MidiOutput&) = delete;

    // Opens the mapper unless open; false when it cannot be opened.
    bool Open();
    bool IsOpen() const { return handle_ != nullptr; }
    void Send(uint32_t message) const;
    void Close();

private:
    HMIDIOUT handle_ = nullptr;
};

// Returns once the tick count has reached `start` + `milliseconds` (at once when it has).
void WaitSinceTick(DWORD start, int32_t milliseconds);

}  // namespace tandel
