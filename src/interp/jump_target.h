// Line indexes stored in a line as 4 bytes, low byte first: the jump targets of control
// statements and the lines that expressions call.
#pragma once

#include <cstdint>

#include "interp/registers.h"

namespace tandel {

// Reads the index at the front of the rest of line and removes its four bytes. A line cut
// short (a malformed program) gives 0 and consumes what there is.
inline int32_t TakeLineIndex() {
    std::string_view& rest = gInterpreter.lineRest;
    uint32_t target = 0;
    for (size_t i = 0; i < 4 && i < rest.size(); ++i) target |= uint32_t(uint8_t(rest[i])) << (8 * i);
    rest.remove_prefix(rest.size() < 4 ? rest.size() : 4);
    return int32_t(target);
}

// The next line executed is target + 1: the loop increments before it fetches.
inline void JumpTo(int32_t target) { gInterpreter.currentLine = target; }

}  // namespace tandel
