// The chord player's arithmetic: which channel a value goes to, the messages a chord sends and
// how long a timed chord sounds; also the beep's time unit.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace tandel {

inline constexpr size_t kChordValueLimit = 16;
inline constexpr int32_t kInstrumentUnchanged = -1;

using ChannelInstruments = std::array<int32_t, kChordValueLimit>;

// Value number `index` plays on its own channel, except that 3 and 9 trade places, so that
// the fourth value reaches the percussion channel.
uint8_t ChordChannel(size_t index);

// For each value: the channel's stored instrument, then n > 0 switches key n - 1 on, n < 0
// switches key n - 1 off. Keys beyond 127 are skipped: their bytes would read as a status.
// `switchedOn` receives the note-off of each key switched on.
std::vector<uint32_t> ChordMessages(const std::vector<int32_t>& values, const ChannelInstruments& instruments,
                                    std::vector<uint32_t>& switchedOn);

// Tempo -1: the values become the channels' instruments (0-127; a negative one leaves its
// channel unchanged).
void StoreChordInstruments(const std::vector<int32_t>& values, ChannelInstruments& instruments);

// 2000 / tempo, and half of that again for each unit of the extension.
int32_t ChordMilliseconds(int32_t tempo, int32_t extension);

// A beep unit is 2.6316 ms.
int32_t BeepMilliseconds(int32_t units);

}  // namespace tandel
