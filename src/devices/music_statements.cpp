// MUSIC and CHORDPLAY: melodies from music strings and chords on the MIDI synthesizer.
#include "devices/music_statements.h"

#include <windows.h>

#include <mmsystem.h>

#include <algorithm>
#include <string>
#include <vector>

#include "devices/chord_values.h"
#include "devices/midi_output.h"
#include "devices/music_string.h"
#include "expr/evaluator.h"
#include "expr/integer_arguments.h"
#include "expr/result_registers.h"
#include "gui/message_pump.h"
#include "interp/errors.h"

namespace tandel {
namespace {

constexpr int32_t kInstrumentTempo = -1;

// The players' state: the melody settings persist, and the chord player keeps its output
// open while keys it switched on still sound.
struct MusicPlayers {
    MusicSettings melody;
    ChannelInstruments chordInstruments = [] {
        ChannelInstruments unchanged;
        unchanged.fill(kInstrumentUnchanged);
        return unchanged;
    }();
    std::vector<uint32_t> soundingReleases;
    MidiOutput chordOutput;
};
MusicPlayers gPlayers;

void PlayStep(const MidiOutput& output, const MelodyStep& step) {
    const DWORD start = GetTickCount();
    output.Send(step.start);
    WaitSinceTick(start, step.soundMs);
    output.Send(step.release);
    WaitSinceTick(start, step.soundMs + step.silentMs);
}

// Token 242: music string. Without a MIDI output nothing plays and the settings stay.
void StmtPlayMusic(TParStack& context) {
    EvaluateExpression(context, kToLineEnd, EvalMode::StringExpected);
    if (gResult.failed) return;
    MidiOutput output;
    if (!output.Open()) return;
    for (const MelodyStep& step : MelodySteps(gResult.Text(), gPlayers.melody)) {
        PlayStep(output, step);
        PumpMessages();
    }
}

// value {; value}, ended by the ',' before the tempo; values after the 16th are ignored.
bool ReadChordValues(const TParStack& context, std::vector<int32_t>& values) {
    do {
        EvaluateExpression(context, kPrintMode, EvalMode::AnyType);
        if (gResult.failed) return false;
        if (values.size() < kChordValueLimit) values.push_back(gResult.resultInt);
    } while (gResult.lastDelimiter == ';');
    return true;
}

// A key switched off by a later chord no longer needs switching off.
void ForgetReleased(const std::vector<uint32_t>& messages) {
    std::erase_if(gPlayers.soundingReleases, [&](uint32_t release) {
        return std::find(messages.begin(), messages.end(), release) != messages.end();
    });
}

void SoundChord(const std::vector<int32_t>& values, int32_t tempo, int32_t extension) {
    const MidiOutput& output = gPlayers.chordOutput;
    const DWORD start = GetTickCount();
    std::vector<uint32_t> switchedOn;
    const std::vector<uint32_t> messages = ChordMessages(values, gPlayers.chordInstruments, switchedOn);
    for (uint32_t message : messages) output.Send(message);
    ForgetReleased(messages);
    if (tempo > 0) {
        WaitSinceTick(start, ChordMilliseconds(tempo, extension));
        for (uint32_t release : switchedOn) output.Send(release);
    } else {
        gPlayers.soundingReleases.insert(gPlayers.soundingReleases.end(), switchedOn.begin(), switchedOn.end());
    }
}

// Token 228: values separated by ';', tempo, extension. Without a MIDI output nothing is
// done. Tempo -1 stores the values as the channels' instruments; 0 leaves the keys sounding;
// more holds them for 2000 / tempo ms.
void StmtPlayChord(TParStack& context) {
    std::vector<int32_t> values;
    int32_t tempo = 0, extension = 0;
    if (!ReadChordValues(context, values) || !ReadIntegers(context, {&tempo, &extension}, kToLineEnd)) return;
    // Warning 234, "Fehler bei der Tonerzeugung!".
    if (midiOutGetNumDevs() == 0 || !gPlayers.chordOutput.Open()) return RaiseWarning(234);
    if (tempo == kInstrumentTempo) {
        StoreChordInstruments(values, gPlayers.chordInstruments);
    } else if (tempo >= 0) {
        SoundChord(values, tempo, extension);
    }
    if (gPlayers.soundingReleases.empty()) gPlayers.chordOutput.Close();
}

constexpr StatementBinding kBindings[] = {
    {StatementToken::PlayMusic, StmtPlayMusic},
    {StatementToken::PlayChord, StmtPlayChord},
};

}  // namespace

std::span<const StatementBinding> MusicStatementBindings() { return kBindings; }

}  // namespace tandel
