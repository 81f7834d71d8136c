// The value of a plain operand: string and numeric literals, variables, memory areas and the
// operands handed to the system-variable reader.
#pragma once

#include "expr/value_types.h"

namespace tandel {

struct TParStack;

// Classifies the operand held in gResult.lastOperandText and fills the result registers.
// Sets `stringLiteral` for a quoted literal. Returns false when an error ended the evaluation.
bool ReadOperandValue(const TParStack& context, EvalMode mode, bool& stringLiteral);

}  // namespace tandel
