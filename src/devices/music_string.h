// The music-string language: letters, numbers and marks turned into MIDI messages and timed
// notes, with the player settings that persist from one melody to the next.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace tandel {

// The letters T V L O M K I of a music string; kept between melodies.
struct MusicSettings {
    int32_t tempo = 120;     // quarter notes per minute
    int32_t velocity = 100;  // note-on velocity, 0 to 127
    int32_t length = 4;      // default note length: 1 whole, 2 half, 4 quarter, ...
    int32_t octave = 4;      // 0 to 6
    char mode = 'N';         // L legato, N normal, S staccato
    int32_t channel = 0;     // 0 to 15
    int32_t instrument = 0;  // program number, 0 to 127
};

// One thing the player does, timed from the moment it starts: send `start`, wait soundMs, send
// `release`, wait silentMs. A message of 0 is none (every MIDI message has a status bit).
struct MelodyStep {
    uint32_t start = 0;
    uint32_t release = 0;
    int32_t soundMs = 0;
    int32_t silentMs = 0;
};

// Milliseconds of a note of `length` at `tempo`, half as long again when dotted.
int32_t NoteMilliseconds(int32_t tempo, int32_t length, bool dotted);

// The steps of one melody; `settings` change as its letters say. The first step is the
// program change to the current instrument, which every melody sends.
std::vector<MelodyStep> MelodySteps(std::string_view text, MusicSettings& settings);

}  // namespace tandel
