// The mouse cursor: SETCURSOR, SETMODULECURSOR and SHOWCURSOR.
#pragma once

#include <span>

#include "interp/statement_loop.h"

namespace tandel {

std::span<const StatementBinding> CursorStatementBindings();

}  // namespace tandel
