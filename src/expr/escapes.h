// The backslash escapes of string literals, as the ESCAPE setting asks.
#pragma once

#include <string>

namespace tandel {

// Replaces the escapes of `text` in place. In file-name mode only "\\" becomes one backslash.
// With ESCAPE 2 an unknown or short escape also raises error 158, which ends the evaluation;
// returns false then.
bool ReplaceEscapes(std::string& text, bool fileNameMode);

}  // namespace tandel
