// Members of structures and objects: `area#.member`, `array#[i].member` and, completed with
// the current prefix, `.member`; read for the evaluator and written for assignment and INPUT.
#pragma once

#include <string>

#include "expr/assignment_statements.h"
#include "expr/value_types.h"
#include "interp/par_stack.h"

namespace tandel {

// Reads the member an operand names into the result registers. False after an
// error (215, 233, 243, 270, 273, 274, 207).
bool ReadMemberValue(const TParStack& context, const std::string& operand, EvalMode mode);

// Evaluates the value `readValue` gives and stores it into the member the target names.
void StoreMemberValue(const TParStack& context, const std::string& target, const ValueReader& readValue);

}  // namespace tandel
