// The built-in function and system-variable tokens by source name, read from the runtime's tables.
#include "runtime_names.h"

#include "keywords.h"

namespace tandel::compiler {

std::optional<uint8_t> FindFunctionToken(std::string_view name) {
    const std::string upper = UpperCaseAscii(name);
#define TANDEL_FUNCTION(number, identifier, keyword) \
    if (upper == keyword) return uint8_t(number);
#include "expr/function_tokens.def"
#undef TANDEL_FUNCTION
    return std::nullopt;
}

// The system-variable table joins the runtime later; until expr/system_variable_tokens.def
// exists (rows TANDEL_SYSTEM_VARIABLE(number, Identifier, "NAME", ...)) no name is known and
// programs write the raw form.
std::optional<uint8_t> FindSystemVariableToken([[maybe_unused]] std::string_view name) {
#if __has_include("expr/system_variable_tokens.def")
    const std::string upper = UpperCaseAscii(name);
#define TANDEL_SYSTEM_VARIABLE(number, identifier, keyword, ...) \
    if (upper == keyword) return uint8_t(number);
#include "expr/system_variable_tokens.def"
#undef TANDEL_SYSTEM_VARIABLE
#endif
    return std::nullopt;
}

}  // namespace tandel::compiler
