// Settings kept in INI files or the registry: WRITEINI and @READINI$.
#pragma once

#include <span>
#include <string>

#include "expr/function_dispatch.h"
#include "interp/statement_loop.h"

namespace tandel {

std::span<const StatementBinding> ProfileStatementBindings();
std::span<const FunctionBinding> ProfileFunctionBindings();

// An entry of an INI file, without blanks around it; "" when the file, section or entry is missing.
std::string ReadIni(const std::string& file, const std::string& section, const std::string& entry);

}  // namespace tandel
