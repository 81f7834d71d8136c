// The statements that wait for an event: keys, mouse, any input, forever, or one message.
#pragma once

#include <span>

#include "interp/statement_loop.h"

namespace tandel {

std::span<const StatementBinding> WaitStatementBindings();

// Waits for a character or a key-down; the key result is then the character (0 for a key
// without one) and the key queue starts afresh.
void WaitForKey();

}  // namespace tandel
