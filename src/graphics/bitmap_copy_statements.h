// The memory bitmap and the copies between it and the window.
#pragma once

#include <span>

#include "interp/statement_loop.h"

namespace tandel {

std::span<const StatementBinding> BitmapCopyStatementBindings();

}  // namespace tandel
