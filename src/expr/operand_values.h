// The value of a plain operand: string and numeric literals, variables, memory areas and the
// operands handed to the system-variable reader.
#pragma once

#include <string_view>

#include "expr/operand_facts.h"
#include "expr/value_types.h"

namespace tandel {

struct TParStack;

// Reads a plain operand (its text already in gResult.lastOperandText) into the result
// registers, its text form included. Sets `stringLiteral` for a quoted literal. Returns false
// when an error ended the evaluation. With `facts` (a kept place of the line table), a scalar
// variable found by name or a numeric literal's value is noted there, and read straight from
// the note the next time: a variable while its table has not changed since.
bool ReadOperandValue(const TParStack& context, EvalMode mode, bool& stringLiteral, std::string_view operand,
                      OperandFacts* facts);

}  // namespace tandel
