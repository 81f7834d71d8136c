// The built-in function and system-variable tokens by source name, read from the runtime's tables.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tandel::compiler {

// Names are compared upper-cased (a-z); both return nothing for a name the table lacks.
std::optional<uint8_t> FindFunctionToken(std::string_view name);
std::optional<uint8_t> FindSystemVariableToken(std::string_view name);

}  // namespace tandel::compiler
