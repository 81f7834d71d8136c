// The Base64 coder of the text functions and of mail attachments.
#include "expr/base64_coder.h"

#include <cstdint>

namespace tandel {
namespace {

// The position of a character in this alphabet is its six-bit value, and SextetOf gives the same
// mapping back; the two must stay in step.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kFill = '=';

int SextetOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool IsSkipped(char c) { return c == '\r' || c == '\n' || c == '\t' || c == ' '; }

}  // namespace

std::string EncodeBase64(std::string_view bytes) {
    std::string text;
    // Each started group of three bytes becomes four characters, so 4 bytes reserve (4 + 2) / 3 *
    // 4 = 8.
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t at = 0; at < bytes.size(); at += 3) {
        const size_t taken = bytes.size() - at < 3 ? bytes.size() - at : 3;
        uint32_t group = 0;
        // In the last group, bytes past `taken` count as zero, so the group still fills all 24
        // bits.
        for (size_t i = 0; i < 3; ++i) group = group << 8 | (i < taken ? uint8_t(bytes[at + i]) : 0u);
        // Only taken + 1 characters come from the alphabet and the rest are fill: one byte gives
        // two characters and "==".
        for (size_t i = 0; i < 4; ++i) text += i <= taken ? kAlphabet[(group >> (18 - 6 * i)) & 63] : kFill;
    }
    return text;
}

std::optional<std::string> DecodeBase64(std::string_view text) {
    std::string symbols;
    for (char c : text) {
        if (!IsSkipped(c)) symbols += c;
    }
    size_t fill = 0;
    while (fill < symbols.size() && symbols[symbols.size() - 1 - fill] == kFill) ++fill;
    for (size_t i = 0; i + fill < symbols.size(); ++i) {
        if (SextetOf(symbols[i]) < 0) return std::nullopt;
    }
    // Padding to a multiple of four (at least four) lets "QQ" decode like "QQ==", and turns an
    // empty text into "====", which decodes to nothing.
    while (symbols.size() % 4 != 0 || symbols.size() < 4) {
        symbols += kFill;
        ++fill;
    }
    std::string bytes;
    for (size_t at = 0; at < symbols.size(); at += 4) {
        uint32_t group = 0;
        for (size_t i = 0; i < 4; ++i) {
            const int sextet = SextetOf(symbols[at + i]);
            group = group << 6 | uint32_t(sextet < 0 ? 0 : sextet);
        }
        for (int shift = 16; shift >= 0; shift -= 8) bytes += char((group >> shift) & 0xFF);
    }
    // Each fill character removes one of the three bytes its group produced: "QQ==" gives 3 bytes,
    // minus 2, leaving 1.
    bytes.resize(bytes.size() > fill ? bytes.size() - fill : 0);
    return bytes;
}

}  // namespace tandel
