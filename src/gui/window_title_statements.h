// The main window's title bar: its title (CAPTION) and its icon (SETICON).
#pragma once

#include <span>

#include "interp/statement_loop.h"

namespace tandel {

std::span<const StatementBinding> WindowTitleStatementBindings();

}  // namespace tandel
