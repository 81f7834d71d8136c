// The chord player's arithmetic: which channel a value goes to, the messages a chord sends and
// how long a timed chord sounds; also the beep's time unit.
#include "devices/chord_values.h"

#include <algorithm>

#include "devices/midi_message.h"

namespace tandel {
namespace {

// The velocity given to every key switched on.
constexpr int32_t kFullVelocity = 127;
constexpr uint8_t kPercussionChannel = 9;
constexpr uint8_t kTradedChannel = 3;

}  // namespace

uint8_t ChordChannel(size_t index) {
    // Example: index 3 maps to channel 9, index 9 to channel 3, and 5 stays on 5.
    if (index == kTradedChannel) return kPercussionChannel;
    if (index == kPercussionChannel) return kTradedChannel;
    return uint8_t(index);
}

std::vector<uint32_t> ChordMessages(const std::vector<int32_t>& values, const ChannelInstruments& instruments,
                                    std::vector<uint32_t>& switchedOn) {
    std::vector<uint32_t> messages;
    // At most 16 values are used. The program change goes out even for a value of 0.
    for (size_t index = 0; index < values.size() && index < kChordValueLimit; ++index) {
        const uint8_t channel = ChordChannel(index);
        if (instruments[channel] != kInstrumentUnchanged) {
            messages.push_back(MidiMessage(uint8_t(kMidiProgramChange + channel), instruments[channel]));
        }
        // The key is the value's magnitude minus 1, computed in 64 bits so that negating the
        // lowest int32 cannot overflow. For example, 61 and -61 both give key 60, and 129 gives
        // key 128, which is skipped.
        const int64_t key = int64_t(values[index] < 0 ? -int64_t(values[index]) : values[index]) - 1;
        if (values[index] == 0 || key > kHighestMidiData) continue;
        const uint8_t status = uint8_t(kMidiNoteOn + channel);
        // A negative value sends note-on with velocity 0 to switch the key off.
        messages.push_back(MidiMessage(status, int32_t(key), values[index] > 0 ? kFullVelocity : 0));
        if (values[index] > 0) switchedOn.push_back(MidiMessage(status, int32_t(key), 0));
    }
    return messages;
}

void StoreChordInstruments(const std::vector<int32_t>& values, ChannelInstruments& instruments) {
    for (size_t index = 0; index < values.size() && index < kChordValueLimit; ++index) {
        // MidiData clamps the value, so 200 becomes 127.
        instruments[ChordChannel(index)] = values[index] < 0 ? kInstrumentUnchanged : MidiData(values[index]);
    }
}

int32_t ChordMilliseconds(int32_t tempo, int32_t extension) {
    if (tempo <= 0) return 0;
    // Integer division: tempo 4 gives a 500 ms beat, and extension 2 adds 250 twice, for 1000 ms.
    // A negative extension counts as 0.
    const int32_t beat = 2000 / tempo;
    return beat + beat / 2 * std::max(extension, 0);
}

// The result is truncated: 100 units give 263 ms, and a negative count gives 0.
int32_t BeepMilliseconds(int32_t units) { return int32_t(std::max(units, 0) * 2.6316); }

}  // namespace tandel
