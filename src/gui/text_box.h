// TBOX: a box of line characters drawn on the console grid.
#pragma once

#include <span>

#include "interp/statement_loop.h"

namespace tandel {

std::span<const StatementBinding> TextBoxStatementBindings();

}  // namespace tandel
