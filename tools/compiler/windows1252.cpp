// Conversion of UTF-8 text to the Windows-1252 bytes the runtime's strings are made of.
#include "windows1252.h"

#include <array>
#include <cstdint>

namespace tandel::compiler {
namespace {

// A zero length is how DecodeUtf8 reports an invalid sequence; the code point is then 0.
struct Utf8Char {
    char32_t codePoint = 0;
    size_t length = 0;  // 0: not a valid UTF-8 sequence
};

Utf8Char DecodeUtf8(std::string_view text, size_t at) {
    const uint8_t lead = uint8_t(text[at]);
    // A byte below 0x80 is its own code point, one byte long.
    if (lead < 0x80) return {lead, 1};
    size_t length = 0;
    char32_t codePoint = 0;
    // The lead byte sets the length and keeps its low bits; 0x80-0xC1 and 0xF5-0xFF start no
    // sequence, since 0xC0 and 0xC1 could only begin overlong two-byte forms.
    if (lead >= 0xC2 && lead <= 0xDF) { length = 2; codePoint = lead & 0x1F; }
    else if (lead >= 0xE0 && lead <= 0xEF) { length = 3; codePoint = lead & 0x0F; }
    else if (lead >= 0xF0 && lead <= 0xF4) { length = 4; codePoint = lead & 0x07; }
    else return {};
    // A sequence cut short by the end of the text is invalid.
    if (text.size() - at < length) return {};
    for (size_t i = 1; i < length; ++i) {
        const uint8_t next = uint8_t(text[at + i]);
        if ((next & 0xC0) != 0x80) return {};
        // Each continuation byte adds six bits: "\xC3\xA9" gives (0x03 << 6) | 0x29 = 0xE9.
        codePoint = codePoint << 6 | (next & 0x3F);
    }
    static constexpr std::array<char32_t, 5> kSmallestOfLength{0, 0, 0x80, 0x800, 0x10000};
    // Indexed by length, entries 0 and 1 unused: "\xE0\x80\x80" decodes to 0, below 0x800, and is
    // rejected as overlong.
    const bool overlong = codePoint < kSmallestOfLength[length];
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    // Surrogate halves and values past 0x10FFFF (such as "\xF4\x90\x80\x80") are no characters.
    if (overlong || surrogate || codePoint > 0x10FFFF) return {};
    return {codePoint, length};
}

// Bytes 0x80-0x9F of Windows-1252; 0 marks the five bytes without a character, which
// Windows maps to the control characters of the same value.
constexpr std::array<char16_t, 32> kHighControlRange{
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};

std::optional<uint8_t> Windows1252Byte(char32_t codePoint) {
    // Below 0x80 and from 0xA0 to 0xFF code point and byte agree: U+00E9 becomes byte 0xE9.
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) return uint8_t(codePoint);
    for (size_t i = 0; i < kHighControlRange.size(); ++i) {
        // A zero entry stands for its own control code point, so U+0081 gives byte 0x81, while
        // U+20AC gives 0x80.
        const char32_t mapped = kHighControlRange[i] ? kHighControlRange[i] : char32_t(0x80 + i);
        if (mapped == codePoint) return uint8_t(0x80 + i);
    }
    // Anything else, such as U+0100, has no byte.
    return std::nullopt;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        const size_t length = DecodeUtf8(text, at).length;
        // The first invalid sequence decides; later text is not looked at.
        if (length == 0) return false;
        at += length;
    }
    return true;
}

std::optional<std::string> Utf8ToWindows1252(std::string_view text, std::string& unmappable) {
    std::string converted;
    for (size_t at = 0; at < text.size();) {
        const Utf8Char c = DecodeUtf8(text, at);
        // An invalid sequence decodes to code point 0, which does map to a byte, so the length
        // check below is what rejects it.
        const std::optional<uint8_t> byte = Windows1252Byte(c.codePoint);
        if (c.length == 0 || !byte) {
            // The whole sequence of an unmappable character is reported, or one byte when the
            // sequence itself is invalid.
            unmappable = std::string(text.substr(at, c.length ? c.length : 1));
            return std::nullopt;
        }
        converted += char(*byte);
        at += c.length;
    }
    return converted;
}

}  // namespace tandel::compiler
