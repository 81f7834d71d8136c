// The expression evaluator: reads one expression from the front of the line rest, leaves its
// value in the result registers and removes what it consumed.
#pragma once

#include "expr/value_types.h"
#include "interp/par_stack.h"

namespace tandel {

// Evaluates the expression at the front of gInterpreter.lineRest, ended by `delimiter`
// (',', ')', '-', '=', '>', kToLineEnd, kPrintMode or kSingleOperand), and checks its type
// against `mode`. Removes the expression and, where the delimiter asks, the delimiter.
// Returns true when the first operand is a quoted string literal.
// An error ends the evaluation with gResult.failed set; the registers then hold no valid value.
bool EvaluateExpression(const TParStack& context, char delimiter, EvalMode mode);

}  // namespace tandel
