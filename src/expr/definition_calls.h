// Calls of program lines from expressions: one-line definition functions and their
// parameters, and procedures used as functions.
#pragma once

#include <cstdint>

#include "interp/par_stack.h"

namespace tandel {

// Tokens 33, 36, 37, 38: parameter n of the running definition function as float, string,
// integer or long integer. The line rest holds n.
void ReadDefinitionParameter(const TParStack& context, uint8_t token);

// Any other token without a handler: the line rest begins with a 4-byte line index and
// holds the call's arguments after it.
void CallDefinitionLine(const TParStack& context);

constexpr bool IsDefinitionParameterToken(uint8_t token) {
    return token == '!' || token == '$' || token == '%' || token == '&';
}

}  // namespace tandel
