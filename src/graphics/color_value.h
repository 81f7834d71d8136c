// The colour conversion every colour argument of a program passes through.
#pragma once

#include <windows.h>

#include <cstdint>

namespace tandel {

// The program's colour value as a COLORREF: unchanged while TRUECOLOR is on, otherwise read
// as a 15-bit colour (red bits 0..4, green 5..9, blue 10..14).
COLORREF ColorValue(int32_t value);

// A colour read from a DC as the program sees it: unchanged while TRUECOLOR is on, otherwise
// each channel's top 5 bits in the 15-bit layout.
int32_t ProgramColorValue(COLORREF color);

}  // namespace tandel
