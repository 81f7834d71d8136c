// ODBC for programs: the connect function, the SQL and disconnect statements and their system
// variables (row counter, last error text, connection and environment handles).
#pragma once

#include <span>

#include "expr/function_dispatch.h"
#include "expr/system_variables.h"
#include "interp/statement_loop.h"

namespace tandel {

std::span<const FunctionBinding> OdbcFunctionBindings();
std::span<const StatementBinding> OdbcStatementBindings();
std::span<const SystemVariableBinding> OdbcSystemVariables();

}  // namespace tandel
