// The statements of memory areas: sizing, releasing, the typed writes, and assignment to an area.
#pragma once

#include <span>
#include <string>

#include "interp/statement_loop.h"

namespace tandel {

std::span<const StatementBinding> AreaStatementBindings();

// `name# = value` and `name#[i] = value`: a number makes the area point there, an area's
// bytes are copied into it.
void StoreArea(const TParStack& context, const std::string& target);

}  // namespace tandel
