// The statements about errors: raising one, ERRORLEVEL and FASTMODE, writing a log-file line.
#pragma once

#include <span>

#include "interp/statement_loop.h"

namespace tandel {

std::span<const StatementBinding> ErrorStatementBindings();

}  // namespace tandel
