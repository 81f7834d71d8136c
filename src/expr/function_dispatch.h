// The function dispatcher: runs the handler of the function token of an '@' operand.
#pragma once

#include <cstdint>
#include <span>

#include "interp/par_stack.h"

namespace tandel {

enum class FunctionToken : uint8_t {
#define TANDEL_FUNCTION(number, identifier, keyword) identifier = number,
#include "expr/function_tokens.def"
#undef TANDEL_FUNCTION
};

// A handler finds its argument text (without the closing parenthesis) in the line rest and
//  1. reads its arguments in order with EvaluateExpression: all but the last with delimiter
//     ',', the last with ')'; strings in string-expected mode, file names in file-name mode,
//     other values in any-type or numeric mode; after each it stops when gResult.failed is set;
//  2. sets resultInt, resultFloat and the text as far as they mean something, and resultType;
//  3. sets `handled`.
// The context is the caller's, passed on so that definition functions can read their slots.
using FunctionHandler = void (*)(const TParStack& context, bool& handled);

struct FunctionBinding {
    FunctionToken token;
    FunctionHandler handler;
};

// Runs the handler of `token`. Every result that is neither a float nor untyped then carries
// its integer as its float form. A token without a handler raises error 101.
void DispatchFunction(const TParStack& context, uint8_t token);

}  // namespace tandel
