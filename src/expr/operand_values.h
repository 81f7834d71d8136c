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

// Whether a variable noted at a place is still the entry a lookup of its name would find: its
// table has not changed since.
bool FoundVariableHolds(const FoundVariable& found);
// Looks the name of a noted variable up again in the table of its kind and notes what it finds
// now; false when the name is not declared.
bool FindVariableAgain(FoundVariable& found, std::string_view name);
// Reads a noted variable into the registers while it holds; false, reading nothing, otherwise.
bool ReadFoundVariable(const FoundVariable& found);
// Reads a noted variable known to hold.
void LoadFoundVariable(const FoundVariable& found);
// A quoted text: its bytes between the quotes, escapes replaced while the setting asks for it.
bool IsStringLiteral(std::string_view operand);
bool ReadStringLiteral(std::string_view operand, EvalMode mode);
// Reads the element `name[indices]` that `operand` names, a view that stays valid while the
// indices are evaluated; the array found is noted in `array` (when given) and taken from there
// while the array table has not changed. Leaves the operand noted as the last one read.
bool ReadElementOperand(const TParStack& context, std::string_view operand, FoundVariable* array);
// The array of numbers a name finds now, noted as an element read notes it; kind 0 when the
// name finds none or an array of strings or areas.
FoundVariable FoundNumberArray(std::string_view name);
// Reads a numeric literal whose value a place noted; its text is the operand's own, a view of
// the line table.
void ReadKeptLiteral(std::string_view operand, const KeptLiteral& literal);

}  // namespace tandel
