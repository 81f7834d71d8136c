// The state the control kinds of CREATE share: the control id counter and the tooltips that
// the runtime's window procedures relay mouse messages to.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

namespace tandel {

struct ControlRegisters {
    int32_t nextControlId = 1000;  // never reset
    std::vector<HWND> tooltips;    // live tooltips made by CREATE; empty: no relay
};

extern ControlRegisters gControls;

// The counter's value for a new control; the counter moves on.
int32_t TakeControlId();

}  // namespace tandel
