// The reader of operands that begin with a type character: system variables and number
// literals in other bases ($1F hexadecimal, &17 octal, %101 binary).
#pragma once

namespace tandel {

// Reads the operand held in resultStr into the result registers. Returns false after raising
// error 100 when the operand is neither a system variable nor a valid number literal.
bool ReadSystemVariable();

}  // namespace tandel
