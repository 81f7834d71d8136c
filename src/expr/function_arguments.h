// Reading the arguments of built-in functions one by one, optional ones included.
#pragma once

#include <cstdint>
#include <string>

#include "expr/value_types.h"
#include "interp/par_stack.h"

namespace tandel {

// Evaluates the next argument in `mode`, ended by ',' when another argument follows and by
// ')' otherwise. False when the evaluation failed; the value is then not to be used.
bool ReadArgument(const TParStack& context, EvalMode mode);

// True while the argument text holds another argument: the previous one ended with a comma,
// or nothing has been read of an argument text that is not blank.
bool ArgumentFollows();

// The next argument's text (string-expected mode), integer form or float form (any-type mode).
bool ReadText(const TParStack& context, std::string& text);
bool ReadInteger(const TParStack& context, int32_t& value);
bool ReadNumber(const TParStack& context, double& value);

// Results: a float carries its truncated integer; a long integer is type 3. A text keeps the
// integer its handler evaluated last, which programs read as its number.
void GiveFloatResult(double value);
void GiveLongResult(int32_t value);
void GiveStringResult(std::string text);

}  // namespace tandel
