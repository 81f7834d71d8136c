// MIDI short messages: the status bytes the players send and the packing of their data.
#pragma once

#include <algorithm>
#include <cstdint>

namespace tandel {

inline constexpr uint8_t kMidiNoteOn = 0x90;
inline constexpr uint8_t kMidiProgramChange = 0xC0;
inline constexpr int32_t kHighestMidiData = 127;

// A data byte: values beyond 0-127 are held there, since a set top bit would make a status.
constexpr int32_t MidiData(int32_t value) { return std::clamp(value, 0, kHighestMidiData); }

// Status, first and second data byte as midiOutShortMsg takes them.
constexpr uint32_t MidiMessage(uint8_t status, int32_t first, int32_t second = 0) {
    return status | uint32_t(MidiData(first)) << 8 | uint32_t(MidiData(second)) << 16;
}

}  // namespace tandel
