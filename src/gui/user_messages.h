// The table of user messages: which message numbers the window procedures queue, and what
// they answer to the sender.
#pragma once

#include <span>

#include "expr/function_dispatch.h"
#include "interp/statement_loop.h"

namespace tandel {

std::span<const StatementBinding> UserMessageStatementBindings();
std::span<const FunctionBinding> UserMessageFunctionBindings();

}  // namespace tandel
