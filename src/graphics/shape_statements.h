// Lines and shapes: MOVETO, LINETO, LINE, RECTANGLE, ELLIPSE, ROUNDRECT, PIE, ARC, CHORD.
#pragma once

#include <span>

#include "interp/statement_loop.h"

namespace tandel {

std::span<const StatementBinding> ShapeStatementBindings();

}  // namespace tandel
