// Starting programs: with or without waiting for their end, asking for their exit code, and
// opening documents with the application associated with them.
#pragma once

#include <cstdint>
#include <span>

#include "expr/function_dispatch.h"
#include "expr/system_variables.h"
#include "interp/statement_loop.h"

namespace tandel {

struct ProgramRegisters {
    int32_t lastExitCode = 0;  // of the last program RUNWAIT waited for
};

extern ProgramRegisters gPrograms;

std::span<const FunctionBinding> ProgramFunctionBindings();
std::span<const SystemVariableBinding> ProgramSystemVariables();
std::span<const StatementBinding> ProgramStatementBindings();

}  // namespace tandel
