// The colour conversion every colour argument of a program passes through.
#pragma once

#include <windows.h>

#include <cstdint>

namespace tandel {

// The program's colour value as a COLORREF: unchanged while TRUECOLOR is on, otherwise read
// as a 15-bit colour (red bits 0..4, green 5..9, blue 10..14).
COLORREF ColorValue(int32_t value);

}  // namespace tandel
