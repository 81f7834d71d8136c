// The statements that set what the event registers and the close request hold: the menu
// item and the close confirmation.
#pragma once

#include <span>

#include "interp/statement_loop.h"

namespace tandel {

std::span<const StatementBinding> EventRegisterStatementBindings();

}  // namespace tandel
