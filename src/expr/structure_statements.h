// The statements that define structures and classes and that open and close WITH blocks.
#pragma once

#include <span>

#include "interp/statement_loop.h"

namespace tandel {

std::span<const StatementBinding> StructureStatementBindings();

}  // namespace tandel
