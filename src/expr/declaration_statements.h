// The statements that create variables: the declaration list, VAR and parameter binding.
#pragma once

#include <span>

#include "interp/statement_loop.h"

namespace tandel {

std::span<const StatementBinding> DeclarationStatementBindings();

}  // namespace tandel
