// DLL calls and imported functions: @CALLDLL, @CALLADDR, @CALLIMPORTED, @IMPORTDLL,
// @IMPORTFUNCTION, @LOADDLL, FREEDLL and the DLL binding of definition lines.
#pragma once

#include <cstdint>
#include <span>

#include "expr/function_dispatch.h"
#include "ext/num_table.h"
#include "interp/statement_loop.h"

namespace tandel {

struct DllRegisters {
    TNumTable importedFunctions;   // only grows; sorted after each import
    uint32_t lastLoadedModule = 0; // @LOADDLL's last load
};

extern DllRegisters gDll;

// A definition body that began with '!' (dropped; the line rest holds the rest): the DLL
// name and the export name, called with the integer slots 1..count of `parameters`.
void CallDllBinding(const TParStack& parameters, int32_t count);

std::span<const StatementBinding> DllStatementBindings();
std::span<const FunctionBinding> DllFunctionBindings();

}  // namespace tandel
