// The colour conversion every colour argument of a program passes through.
#include "graphics/color_value.h"

#include "expr/runtime_settings.h"

namespace tandel {
namespace {

constexpr uint32_t kChannelMask = 0x1F;

// A 5-bit channel spread over a byte; a channel that is off stays black.
uint32_t WidenChannel(uint32_t channel) { return channel == 0 ? 0 : channel * 8 + 7; }

}  // namespace

COLORREF ColorValue(int32_t value) {
    if (gSettings.trueColor) return COLORREF(value);
    const uint32_t bits = uint32_t(value);
    const uint32_t red = WidenChannel(bits & kChannelMask);
    const uint32_t green = WidenChannel((bits >> 5) & kChannelMask);
    // Blue takes every bit from bit 10 up, so it is cut to its 5 bits like the others: a wider
    // channel would spill over the byte into the flag bits of a COLORREF.
    const uint32_t blue = WidenChannel((bits >> 10) & kChannelMask);
    return RGB(red, green, blue);
}

int32_t ProgramColorValue(COLORREF color) {
    if (gSettings.trueColor) return int32_t(color);
    const uint32_t red = (color >> 3) & kChannelMask;
    const uint32_t green = (color >> 11) & kChannelMask;
    const uint32_t blue = (color >> 19) & kChannelMask;
    return int32_t(red | green << 5 | blue << 10);
}

}  // namespace tandel
