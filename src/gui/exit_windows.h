// EXITWINDOWS: logging off, restarting or shutting down Windows.
#pragma once

#include <cstdint>
#include <span>

#include "interp/statement_loop.h"

namespace tandel {

// The ExitWindowsEx flags of a program's mode: 0..7 are shut down, restart, power off, log
// off, then the same four forced; any other value is taken as the flags themselves.
uint32_t ExitWindowsFlagsFor(int32_t mode);

std::span<const StatementBinding> ExitWindowsStatementBindings();

}  // namespace tandel
