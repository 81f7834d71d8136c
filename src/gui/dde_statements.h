// DDE conversations with another program: DDEINITIATE, DDEEXECUTE and DDETERMINATE.
#pragma once

#include <span>

#include "interp/statement_loop.h"

namespace tandel {

std::span<const StatementBinding> DdeStatementBindings();

}  // namespace tandel
