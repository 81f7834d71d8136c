// Which cursor a cursor number of SETCURSOR stands for.
#pragma once

#include <cstdint>
#include <optional>

namespace tandel {

// A cursor of the runtime's own resources (by name) or a system cursor (by IDC_ number).
struct CursorChoice {
    const char* runtimeResource = nullptr;
    int32_t systemId = 0;
};

// Numbers 0..16 name a cursor; any other number none.
std::optional<CursorChoice> CursorForNumber(int32_t number);

}  // namespace tandel
