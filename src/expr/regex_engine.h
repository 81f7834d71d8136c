// Regular-expression search and replacement over ANSI texts, with the '~' escape dialect.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tandel {

struct PatternMatch {
    enum class Outcome { Found, NotFound, Invalid };  // Invalid: bad pattern or limits exceeded
    Outcome outcome = Outcome::NotFound;
    size_t offset = 0;  // of the match in the text
    size_t length = 0;
};

// The first match at or after byte `start`; what precedes `start` is still seen by '^',
// '~b' and look-behinds.
PatternMatch FindPattern(std::string_view pattern, std::string_view text, size_t start = 0);

// Every match replaced by `replacement` taken literally; false for an invalid pattern or a
// search that exceeded the limits (`result` is then not set).
bool ReplacePattern(std::string_view pattern, std::string_view text, std::string_view replacement,
                    std::string& result);

}  // namespace tandel
