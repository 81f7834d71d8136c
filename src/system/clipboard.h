// The clipboard's text: reading it, clearing the clipboard and appending text to it.
#pragma once

#include <span>
#include <string>

#include "interp/statement_loop.h"

namespace tandel {

// The clipboard's CF_TEXT text, "" when it holds none or cannot be opened.
std::string ClipboardText();

std::span<const StatementBinding> ClipboardStatementBindings();

}  // namespace tandel
