// The statements that place and size the main window and choose the style of new windows.
#pragma once

#include <span>

#include "interp/statement_loop.h"

namespace tandel {

std::span<const StatementBinding> WindowGeometryStatementBindings();

}  // namespace tandel
