// Drawing pictures: DRAWPIC and its sized and partial forms, icons and enhanced metafiles.
#pragma once

#include <span>

#include "interp/statement_loop.h"

namespace tandel {

std::span<const StatementBinding> PictureStatementBindings();

}  // namespace tandel
