// Callback entries: fixed stdcall entry points that Windows or a DLL may call, each bound to
// one of the program's procedures by @CALLBACK.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "expr/function_dispatch.h"

namespace tandel {

struct CallbackSlot {
    std::string key;  // the procedure reference as written; empty = free
    int32_t startLine = 0;
};

struct CallbackRegisters {
    static constexpr size_t kGroups = 6;  // by parameter count 0..5
    static constexpr size_t kSlotsPerGroup = 5;
    std::array<CallbackSlot, kGroups * kSlotsPerGroup> slots{};
};

extern CallbackRegisters gCallbacks;

// Program code runs only on the interpreter's thread and while its statement loop runs:
// the nested run shares the interpreter's registers.
bool ProgramCodeMayRun();

std::span<const FunctionBinding> CallbackFunctionBindings();

}  // namespace tandel
