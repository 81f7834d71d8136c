// Messages to any window: @POSTMESSAGE, @SENDMESSAGE, SETFONT, and the dialog-item lookups
// @GETDLGITEM and @GETDLGCTRLID.
#pragma once

#include <span>

#include "expr/function_dispatch.h"
#include "interp/statement_loop.h"

namespace tandel {

std::span<const StatementBinding> WindowMessageStatementBindings();
std::span<const FunctionBinding> WindowMessageFunctionBindings();

}  // namespace tandel
