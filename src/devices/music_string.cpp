// The music-string language: letters, numbers and marks turned into MIDI messages and timed
// notes, with the player settings that persist from one melody to the next.
#include "devices/music_string.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <string>
#include <utility>

#include "devices/midi_message.h"

namespace tandel {
namespace {

constexpr int32_t kHighestOctave = 6;
constexpr int32_t kHighestChannel = 15;

// Semitones within the octave of the letters A to G.
constexpr int32_t kNoteValues[] = {9, 11, 0, 2, 4, 5, 7};

// Reads the characters of a blank-free, upper-cased music string from left to right.
class MusicReader {
public:
    explicit MusicReader(std::string text) : text_(std::move(text)) {}

    bool AtEnd() const { return at_ >= text_.size(); }
    char Next() { return AtEnd() ? '\0' : text_[at_++]; }
    bool Take(char mark) {
        if (AtEnd() || text_[at_] != mark) return false;
        ++at_;
        return true;
    }
    bool DigitFollows() const { return !AtEnd() && std::isdigit(uint8_t(text_[at_])); }

    // The longest run of digits; 0 when there is none; held at the largest integer.
    int32_t Number() {
        int64_t value = 0;
        while (DigitFollows()) {
            value = std::min<int64_t>(value * 10 + (text_[at_++] - '0'), std::numeric_limits<int32_t>::max());
        }
        return int32_t(value);
    }

private:
    std::string text_;
    size_t at_ = 0;
};

std::string BlankFreeUpperCase(std::string_view text) {
    std::string result;
    for (char c : text) {
        if (c != ' ') result += char(std::toupper(uint8_t(c)));
    }
    return result;
}

// The sounding and silent parts of a note by articulation; nothing for an unknown mode.
bool Articulate(char mode, int32_t duration, MelodyStep& step) {
    switch (mode) {
        case 'L': step.soundMs = duration; break;
        case 'N': step.soundMs = duration * 7 / 8; break;
        case 'S': step.soundMs = duration / 2; break;
        default: return false;
    }
    step.silentMs = mode == 'N' ? duration / 8 : duration - step.soundMs;
    return true;
}

// A note letter (value 0-11) or P (value < 0) with its marks: # or + or -, length, dot.
bool NoteStep(MusicReader& reader, int32_t value, const MusicSettings& settings, MelodyStep& step) {
    int32_t semitones = 0;
    if (reader.Take('#') || reader.Take('+')) {
        semitones = 1;
    } else if (reader.Take('-')) {
        semitones = -1;
    }
    const int32_t length = reader.DigitFollows() ? reader.Number() : settings.length;
    const int32_t duration = NoteMilliseconds(settings.tempo, length, reader.Take('.'));
    if (value < 0) {
        step.silentMs = duration;
        return true;
    }
    if (!Articulate(settings.mode, duration, step)) return false;
    const int32_t key = value + semitones + 12 * settings.octave;
    if (key <= 0) return true;
    const uint8_t status = uint8_t(kMidiNoteOn + settings.channel);
    step.start = MidiMessage(status, key, settings.velocity);
    step.release = MidiMessage(status, key, 0);
    return true;
}

MelodyStep ProgramChange(const MusicSettings& settings) {
    return {.start = MidiMessage(uint8_t(kMidiProgramChange + settings.channel), settings.instrument)};
}

// One letter with what follows it; true when it gives a step.
bool ReadLetter(MusicReader& reader, char letter, MusicSettings& settings, MelodyStep& step) {
    switch (letter) {
        case '<': settings.octave = std::max(settings.octave - 1, 0); return false;
        case '>': settings.octave = std::min(settings.octave + 1, kHighestOctave); return false;
        case 'O': settings.octave = std::min(reader.Number(), kHighestOctave); return false;
        case 'K': {
            const int32_t channel = reader.Number();
            settings.channel = channel <= kHighestChannel ? channel : 0;
            return false;
        }
        case 'L': settings.length = reader.Number(); return false;
        case 'T': settings.tempo = reader.Number(); return false;
        case 'V': settings.velocity = MidiData(reader.Number()); return false;
        case 'M':
            if (!reader.AtEnd()) settings.mode = reader.Next();
            return false;
        case 'I':
            settings.instrument = MidiData(reader.Number());
            step = ProgramChange(settings);
            return true;
        case 'P': return NoteStep(reader, -1, settings, step);
        default:
            if (letter < 'A' || letter > 'G') return false;
            return NoteStep(reader, kNoteValues[letter - 'A'], settings, step);
    }
}

}  // namespace

int32_t NoteMilliseconds(int32_t tempo, int32_t length, bool dotted) {
    if (int64_t(tempo) * length < 1) return 0;
    const double duration = 240000.0 / tempo / length;
    return int32_t(dotted ? duration * 1.5 : duration);
}

std::vector<MelodyStep> MelodySteps(std::string_view text, MusicSettings& settings) {
    std::vector<MelodyStep> steps{ProgramChange(settings)};
    MusicReader reader(BlankFreeUpperCase(text));
    while (!reader.AtEnd()) {
        MelodyStep step;
        if (ReadLetter(reader, reader.Next(), settings, step)) steps.push_back(step);
    }
    return steps;
}

}  // namespace tandel
