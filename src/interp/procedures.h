// Procedure calls, returns, subroutines by label and nested runs of the statement loop.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "interp/statement_loop.h"

namespace tandel {

std::span<const StatementBinding> ProcedureStatementBindings();

// Evaluates up to 15 arguments from the rest of line in print mode into slots 1..n of
// `record` (200 for a member value); returns n.
int32_t EvaluateArguments(const TParStack& context, TParStack& record);

// Runs the procedure whose header is line `startLine` in a nested statement loop with
// `record` and returns when it returns; saves and restores the caller's registers and its
// object context.
void RunNested(int32_t startLine, TParStack& record, int32_t parameterCount);

// A procedure with a token-143 header used as a function: its arguments are the rest of
// line; its result is what its return line left in the result registers.
void CallProcedureAsFunction(int32_t headerLine, const TParStack& context);

// Call by name for the sub-command extensions: runs the program procedure named
// `prefix` + `name` (e.g. "SET." + "FOO") with the arguments left in the rest of line.
// False when the program has no such procedure.
bool CallByName(std::string_view prefix, std::string_view name, const TParStack& context);

// After a statement: the program's error procedure, or error 144 when it has none.
void EnterErrorProcedure(TParStack& context);

}  // namespace tandel
