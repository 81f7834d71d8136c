// The reader of operands that begin with a type character: system variables, named constants
// and number literals in other bases ($1F hexadecimal, &17 octal, %101 binary).
#pragma once

#include <cstdint>
#include <span>

namespace tandel {

enum class SystemVariableToken : uint8_t {
#define TANDEL_SYSTEM_VARIABLE(number, identifier, keyword, type1) identifier = number,
#include "expr/system_variable_tokens.def"
#undef TANDEL_SYSTEM_VARIABLE
};

// A reader leaves the value in the result registers: an int in resultInt, a text in
// the text register, a float in resultFloat; it touches no other form, since the evaluator builds
// the text form from the type character.
using SystemVariableReader = void (*)();

struct SystemVariableBinding {
    SystemVariableToken token;
    SystemVariableReader reader;
};

// Reads the operand held in the text register into the result registers. Returns false after raising
// error 100 when the operand is neither a system variable, a named constant nor a valid
// number literal.
bool ReadSystemVariable();

}  // namespace tandel
