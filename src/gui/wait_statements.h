// The statements that wait for an event: keys, mouse, any input, forever, or one message.
#pragma once

#include <span>

#include "interp/statement_loop.h"

namespace tandel {

std::span<const StatementBinding> WaitStatementBindings();

}  // namespace tandel
