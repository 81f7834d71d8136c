// IF blocks, loops, SELECT blocks and jumps: the statements that only move the line index.
#pragma once

#include <span>

#include "interp/statement_loop.h"

namespace tandel {

std::span<const StatementBinding> ControlFlowStatementBindings();

// Evaluates the rest of line as a label name and finds its line (GOTO and GOSUB by name);
// raises 113 and gives 0 when no line carries it.
int32_t EvaluateLabelLine(TParStack& context);

}  // namespace tandel
