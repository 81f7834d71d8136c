// Programs write regular expressions with '~' as the escape character; the engine reads '\'.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tandel {

// The engine's form of a program's pattern, or nothing when the escapes make it invalid
// (a lone '~' at the end, a bad '~x', a boundary, anchor or back reference inside [ ]).
std::optional<std::string> TranslatePattern(std::string_view pattern);

}  // namespace tandel
