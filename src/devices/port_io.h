// OUTPORT, OUTPORTW, INPORT and INPORTW: the program's access to hardware I/O ports.
#pragma once

#include <span>

#include "expr/function_dispatch.h"
#include "interp/statement_loop.h"

namespace tandel {

std::span<const StatementBinding> PortStatementBindings();
std::span<const FunctionBinding> PortFunctionBindings();

}  // namespace tandel
