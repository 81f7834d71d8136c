// Pictures out of the runtime: SAVEBMP, SAVEPIC, SAVEBMPTOCLIP and CLIPLOADBMP.
#pragma once

#include <span>

#include "interp/statement_loop.h"

namespace tandel {

std::span<const StatementBinding> PictureSavingStatementBindings();

}  // namespace tandel
