// The statements that place, clear and colour the console: LOCATE, CLS, COLOR and FONT.
#pragma once

#include <span>

#include "interp/statement_loop.h"

namespace tandel {

std::span<const StatementBinding> ConsoleStatementBindings();

}  // namespace tandel
