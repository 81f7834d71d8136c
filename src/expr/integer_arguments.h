// Reading integer and handle arguments of statements and functions.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "expr/evaluator.h"
#include "interp/par_stack.h"

namespace tandel {

// Evaluates integer arguments in order into the given places: all but the last ended by ',',
// the last by `last` (')' in a function, kToLineEnd in a statement). False once one failed.
bool ReadIntegers(const TParStack& context, std::initializer_list<int32_t*> places, char last);

// The evaluated number as a count, size or position: one beyond 2^31 - 1 can only come as a
// float, whose integer form is clamped.
int64_t WholeNumberOfResult();

// True when another argument follows in the line rest: a comma comes before its end.
bool AnotherArgumentFollows();

// A program's integer as the handle it holds, and back.
template <class Handle>
Handle HandleOf(int32_t value) {
    return reinterpret_cast<Handle>(intptr_t(value));
}
int32_t IntegerOf(const void* handle);

}  // namespace tandel
