// DELETEOBJECT: freeing a drawing object, metafile, icon or image list the program holds.
#pragma once

#include <span>

#include "interp/statement_loop.h"

namespace tandel {

std::span<const StatementBinding> GdiObjectStatementBindings();

}  // namespace tandel
