// The text PRINT writes for one item: its value in its field, then what its separator adds.
#pragma once

#include <cstdint>
#include <string>

#include "expr/expression_settings.h"
#include "expr/result_registers.h"

namespace tandel {

// Strings right-aligned in `strWidth`; numbers from their value (a literal keeps the text it
// was written with) in NUMWIDTH and DECIMALS; a value longer than its field stays whole.
// After it: ',' one blank, ';' nothing, the end of the list a line end.
std::string PrintItemText(const ResultRegisters& item, int32_t strWidth, const ExpressionSettings& settings);

}  // namespace tandel
