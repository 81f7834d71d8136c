// The drawing target and the logical size: STARTPAINT, ENDPAINT, SCREEN and REPAINT.
#pragma once

#include <span>

#include "interp/statement_loop.h"

namespace tandel {

std::span<const StatementBinding> PaintTargetStatementBindings();

}  // namespace tandel
