// Print jobs: STARTPRINT, NEWPAGE and ENDPRINT, and the end of a job the program left open.
#pragma once

#include <span>

#include "interp/statement_loop.h"

namespace tandel {

std::span<const StatementBinding> PrintJobStatementBindings();

}  // namespace tandel
