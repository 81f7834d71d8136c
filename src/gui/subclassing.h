// Window subclassing: SUBCLASS hands a window's messages to the program's SUBCLASSPROC while
// the program waits for events, and passes them on to the window's previous procedure.
#pragma once

#include <windows.h>

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "expr/function_dispatch.h"
#include "expr/system_variables.h"
#include "interp/statement_loop.h"

namespace tandel {

// The procedure each subclassed window had before the runtime's own.
class TProcStack {
public:
    // The stored procedure, or null when the window is not in the list.
    WNDPROC LookUp(HWND window) const;
    // Keeps `previous` for the window, replacing what was kept.
    void Store(HWND window, WNDPROC previous);
    void Forget(HWND window);

private:
    std::vector<std::pair<HWND, WNDPROC>> pairs_;
};

struct SubclassMessage {
    int32_t window = 0;
    int32_t message = 0;
    int32_t wParam = 0;
    int32_t lParam = 0;
};

struct SubclassRegisters {
    TProcStack previousProcedures;
    SubclassMessage current;
};

extern SubclassRegisters gSubclass;

std::span<const StatementBinding> SubclassStatementBindings();
std::span<const FunctionBinding> SubclassFunctionBindings();
std::span<const SystemVariableBinding> SubclassSystemVariables();

}  // namespace tandel
