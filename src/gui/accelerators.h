// The program's keyboard accelerators: keys that send a menu command to the main window.
#pragma once

#include <span>

#include "interp/statement_loop.h"

namespace tandel {

std::span<const StatementBinding> AcceleratorStatementBindings();

}  // namespace tandel
