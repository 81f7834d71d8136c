// The pattern functions: MATCH with its last-match registers, and the pattern forms of the
// search and replace functions while REGEX is on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "expr/function_dispatch.h"
#include "expr/system_variables.h"

namespace tandel {

struct LastMatch {
    std::string text;
    int32_t position = 0;  // from 1; 0 after a search that found nothing
    int32_t length = 0;
};

extern LastMatch gLastMatch;

// 1-based position of the first match at or after byte `start`, 0 for none. A bad pattern
// gives warning 284 and 0.
int32_t PatternPosition(const std::string& pattern, const std::string& text, size_t start);

// Every match replaced literally; a bad pattern gives warning 284 and the text unchanged.
std::string PatternReplaced(const std::string& text, const std::string& pattern, const std::string& replacement);

std::span<const FunctionBinding> RegexFunctionBindings();
std::span<const SystemVariableBinding> RegexSystemVariables();

}  // namespace tandel
