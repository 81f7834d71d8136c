// The settings that shape values: NUMWIDTH, DECIMALS and ESCAPE (changed by SET, read by GET).
#pragma once

#include <cstdint>

namespace tandel {

struct ExpressionSettings {
    int32_t numWidth = 0;  // field width of number texts; 0 pads nothing
    int32_t decimals = 6;  // digits after the point in float texts
    int32_t escape = 1;    // 0 off, 1 escapes in string literals, 2 also errors for unknown ones
};

extern ExpressionSettings gExpressionSettings;

}  // namespace tandel
