// The value of a plain operand: string and numeric literals, variables, memory areas and the
// operands handed to the system-variable reader.
#pragma once

#include "expr/operand_facts.h"
#include "expr/value_types.h"

namespace tandel {

struct TParStack;

// Classifies the operand held in gResult.lastOperandText and fills the result registers.
// Sets `stringLiteral` for a quoted literal. Returns false when an error ended the evaluation.
bool ReadOperandValue(const TParStack& context, EvalMode mode, bool& stringLiteral);

// The same for an operand whose place the evaluator keeps facts about: a scalar variable
// found by name is noted in `found`, and a name found before is read straight from that
// entry while its table has not changed since.
bool ReadOperandValue(const TParStack& context, EvalMode mode, bool& stringLiteral, FoundVariable& found);

}  // namespace tandel
