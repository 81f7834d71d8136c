// Text scrambling with the program's key block: it hides texts from a casual look, it does not
// encrypt them. Stored texts depend on the exact transformation, so it stays as it is.
#pragma once

#include <string>
#include <string_view>

namespace tandel {

struct ScrambleKey {
    static constexpr size_t kBlockSize = 32767;
    std::string block;  // empty, or exactly kBlockSize bytes
};

extern ScrambleKey gScrambleKey;

// Each byte of the key keeps only its two low bits, moved to the top; the key is repeated to
// fill the block. An empty key empties the block.
std::string ScrambleBlockOf(std::string_view key);

// Exclusive-ors the top two bits of character i (from 1) with those of block byte
// kBlockSize - i + 1, the block wrapping for longer texts; applying it twice restores the
// text. An empty block leaves the text as it is.
std::string Scrambled(std::string text, std::string_view block);

}  // namespace tandel
