// Hard copies: SCREENCOPY prints the main window's picture, WINCOPY any window with its frame.
#pragma once

#include <span>

#include "interp/statement_loop.h"

namespace tandel {

std::span<const StatementBinding> HardCopyStatementBindings();

}  // namespace tandel
