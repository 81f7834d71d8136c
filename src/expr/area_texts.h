// Wide texts in area memory: ANSI texts to UTF-16 units and back, through the ANSI code page.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tandel {

// The UTF-16 units (low byte first) of an ANSI text, one unit for each of its characters.
std::string WideBytesOf(std::string_view ansi);

// The ANSI text of `count` UTF-16 units (low byte first) at `units`.
std::string AnsiOfWide(const uint8_t* units, size_t count);

}  // namespace tandel
