// The MIDI mapper as an output the player owns, and waiting against the system tick count.
#include "devices/midi_output.h"

#include <mmsystem.h>

namespace tandel {

bool MidiOutput::Open() {
    if (IsOpen()) return true;
    HMIDIOUT handle = nullptr;
    if (midiOutOpen(&handle, MIDI_MAPPER, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR) return false;
    handle_ = handle;
    return true;
}

void MidiOutput::Send(uint32_t message) const {
    if (IsOpen() && message != 0) midiOutShortMsg(handle_, message);
}

void MidiOutput::Close() {
    if (IsOpen()) midiOutClose(handle_);
    handle_ = nullptr;
}

// Tick differences stay right across the tick count's wrap.
void WaitSinceTick(DWORD start, int32_t milliseconds) {
    if (milliseconds <= 0) return;
    for (DWORD passed; (passed = GetTickCount() - start) < DWORD(milliseconds);) Sleep(DWORD(milliseconds) - passed);
}

}  // namespace tandel
