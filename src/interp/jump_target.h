// The jump target a control statement carries in rest-of-line bytes 0-3.
#pragma once

#include <cstdint>

#include "interp/registers.h"

namespace tandel {

// Reads the target and removes its four bytes from the rest of line. A line cut short
// (a malformed program) gives the target 0 and consumes what there is.
inline int32_t TakeJumpTarget() {
    std::string_view& rest = gInterpreter.lineRest;
    uint32_t target = 0;
    for (size_t i = 0; i < 4 && i < rest.size(); ++i) target |= uint32_t(uint8_t(rest[i])) << (8 * i);
    rest.remove_prefix(rest.size() < 4 ? rest.size() : 4);
    return int32_t(target);
}

// The next line executed is target + 1: the loop increments before it fetches.
inline void JumpTo(int32_t target) { gInterpreter.currentLine = target; }

}  // namespace tandel
