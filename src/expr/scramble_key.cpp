// Text scrambling with the program's key block.
#include "expr/scramble_key.h"

#include <cstdint>

namespace tandel {

ScrambleKey gScrambleKey;

std::string ScrambleBlockOf(std::string_view key) {
    std::string block;
    if (key.empty()) return block;
    block.reserve(ScrambleKey::kBlockSize);
    while (block.size() < ScrambleKey::kBlockSize) {
        for (char c : key) block += char(uint8_t(uint8_t(c) << 6));
    }
    // The loop can overshoot because it appends whole key copies, so the block is cut back: a
    // 10-byte key fills 32770 bytes and loses the last 3.
    block.resize(ScrambleKey::kBlockSize);
    return block;
}

std::string Scrambled(std::string text, std::string_view block) {
    if (block.size() != ScrambleKey::kBlockSize) return text;
    for (size_t i = 0; i < text.size(); ++i) {
        // Indexing runs backwards from the block's end: i = 0 reads byte 32766, i = 1 reads 32765,
        // and i = 32767 wraps back to 32766.
        const size_t keyIndex = ScrambleKey::kBlockSize - 1 - i % ScrambleKey::kBlockSize;
        // The 0xC0 mask keeps only the top two bits of the block byte, so the low six bits of each
        // character never change.
        text[i] = char(uint8_t(text[i]) ^ (uint8_t(block[keyIndex]) & 0xC0));
    }
    return text;
}

}  // namespace tandel
