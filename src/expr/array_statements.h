// The statements on whole arrays: MAT, resizing a dynamic array, resetting variables.
#pragma once

#include <span>
#include <string>

#include "interp/statement_loop.h"

namespace tandel {

std::span<const StatementBinding> ArrayStatementBindings();

// Takes the next name of a comma-separated list from the line rest as CLEAR reads it: blanks
// trimmed, upper-cased, an array's brackets dropped (isArray). A name without a type character
// or with a blank raises 122 and gives false.
bool ReadResetName(std::string& name, bool& isArray);

}  // namespace tandel
