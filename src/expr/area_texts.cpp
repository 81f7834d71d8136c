// Wide texts in area memory, converted through the ANSI code page (so € is U+20AC, not 0x80).
#include "expr/area_texts.h"

#include <windows.h>

#include <vector>

namespace tandel {

// The buffer holds one unit per input byte, which the conversion never exceeds; `count` is the
// number of units actually written, and each unit becomes two bytes, low byte first, so "A" gives
// 0x41 then 0x00.
std::string WideBytesOf(std::string_view ansi) {
    if (ansi.empty()) return {};
    std::vector<wchar_t> units(ansi.size());
    const int count = MultiByteToWideChar(CP_ACP, 0, ansi.data(), int(ansi.size()), units.data(), int(units.size()));
    std::string bytes;
    bytes.reserve(size_t(count) * 2);
    for (int i = 0; i < count; ++i) {
        bytes += char(units[size_t(i)] & 0xFF);
        bytes += char(units[size_t(i)] >> 8);
    }
    return bytes;
}

// Each unit is rebuilt from its byte pair; the first conversion call only measures the needed
// length and the second fills a string of exactly that size.
std::string AnsiOfWide(const uint8_t* units, size_t count) {
    if (count == 0) return {};
    std::vector<wchar_t> wide(count);
    for (size_t i = 0; i < count; ++i) wide[i] = wchar_t(units[2 * i] | (units[2 * i + 1] << 8));
    const int length = WideCharToMultiByte(CP_ACP, 0, wide.data(), int(count), nullptr, 0, nullptr, nullptr);
    std::string ansi(size_t(length), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.data(), int(count), ansi.data(), length, nullptr, nullptr);
    return ansi;
}

}  // namespace tandel
