// Finding lines by the text that follows their token: labels and procedures called by name.
#pragma once

#include <cstdint>
#include <string_view>

namespace tandel {

// The first line whose bytes after the token begin with `label` (already followed by
// ":" and upper-cased), compared after upper-casing a-z; 0 when none matches.
int32_t FindLabelLine(std::string_view label);

// The first procedure header (token 31) whose name, after the token and its jump
// target, begins with `name` (upper case); 0 when none matches.
int32_t FindProcedureByName(std::string_view name);

// Upper-cases the letters a-z only, as label and name comparisons do.
void UpperAsciiLetters(std::string& text);

}  // namespace tandel
