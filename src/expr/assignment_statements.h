// The statements that store values: assignment, increment and decrement, and the store path
// they share with INPUT.
#pragma once

#include <functional>
#include <span>
#include <string>

#include "interp/statement_loop.h"

namespace tandel {

std::span<const StatementBinding> AssignmentStatementBindings();

// Supplies the value once the target's kind is known: a text into `text`, a number into the
// result registers. `elementTarget` is set for an array element. False after an error.
using ValueReader = std::function<bool(char kind, bool elementTarget, std::string& text)>;

// Stores into the variable or array element that the upper-cased `target` names: the indices
// are evaluated first, then the value is read (errors 215, 233 and 149 as for assignments).
void StoreIntoTarget(const TParStack& context, const std::string& target, const ValueReader& readValue);

}  // namespace tandel
